/*
 * Draws frames with SdlFrameRenderer into pictures in memory and compares their pixels. Draw
 * paints a whole frame and DrawChanges only what differs from the frame the same renderer drew
 * before, so a canvas needs a Draw first and is then kept from step to step. A whole Draw on a new
 * canvas serves as the reference for the partial one. Further tests cover broken textures, the
 * bars beside the game's picture and parts that share an edge. The fixture keeps SDL running for
 * as long as a test's canvases exist.
 */
#include "platform/backend/sdl/SdlFrameRenderer.h"
#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/engine/system/Debug.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

// Where the game's screen and the window both have this size, a point in a draw list is the same
// pixel on the canvas.
constexpr int width = 270;
constexpr int height = 480;

// A software renderer on its own picture in memory, as the window's would be.
struct Canvas {
    Canvas()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())), frames(renderer.get())
    {
    }
    std::uint32_t Pixel(int x, int y) const
    {
        // The pitch is in bytes and may be more than the width needs, so rows are stepped by pitch
        // / 4 pixels. The value reads 0xAARRGGBB. Nothing checks the range: x and y must lie on
        // the canvas.
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }

    // The order of these members matters: each is made from the one before, and they are destroyed
    // in reverse, so the renderer goes before the surface it draws into.
    SdlSurfacePtr surface;
    SdlRendererPtr renderer;
    SdlFrameRenderer frames;
};

class SdlFrameRendererTest : public ::testing::Test {
protected:
    SdlFrameRendererTest()
    {
        testing::UseHeadlessSdl();
        Debug::SetEcho(false);
        // Started only after the hints are set, as SDL picks its drivers when it starts.
        library_.emplace();
    }
    ~SdlFrameRendererTest() override
    {
        // Stopped here rather than with the members, so that SDL closes while the echo is still
        // off.
        library_.reset();
        Debug::SetEcho(true);
    }

    // A 40 x 36 picture whose colour changes from pixel to pixel, so that a shifted or wrongly cut
    // area shows up in a comparison. The seed sets the red and blue: at (20, 18), seed 1 gives red
    // 170, green 126, blue 40, and seed 2 gives red 240, green 126, blue 80. Sums past 255 wrap
    // round: seed 2 at x 39 makes 335, stored as 79.
    static std::shared_ptr<Sprite> Picture(std::uint32_t seed)
    {
        auto texture = std::make_shared<Texture>();
        texture->width = 40;
        texture->height = 36;
        for (int i = 0; i < texture->width * texture->height; ++i) {
            const int x = i % texture->width, y = i / texture->width;
            // Opaque in a diamond around the middle and fully transparent in the corners, so what
            // lies under a picture counts too.
            const bool inside = std::abs(x - 20) + std::abs(y - 18) < 18;
            texture->rgba.insert(texture->rgba.end(),
                {static_cast<std::uint8_t>(seed * 70 + x * 5), static_cast<std::uint8_t>(y * 7),
                    static_cast<std::uint8_t>(seed * 40), static_cast<std::uint8_t>(inside ? 255 : 0)});
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->width = 40;
        sprite->height = 36;
        return sprite;
    }

    // A quad at (x, y) of that size, turned by `degrees`.
    static DrawCommand Quad(float x, float y, float size, const Sprite* sprite, Color color, float degrees = 0)
    {
        DrawCommand quad;
        quad.sprite = sprite;
        quad.color = color;
        // The area is given in the picture's own pixels, here all of it.
        if (sprite) {
            quad.u1 = sprite->width;
            quad.v1 = sprite->height;
        }
        // Half the side, split along the turned axes; (x, y) is the centre. With no turn, c is
        // size / 2 and s is 0: size 60 at (60, 100) covers 30 to 90 across and 70 to 130 down. A
        // positive angle turns the quad clockwise on the screen.
        const float c = std::cos(degrees * 3.14159265f / 180) * size / 2,
                    s = std::sin(degrees * 3.14159265f / 180) * size / 2;
        // Bottom-left, bottom-right, top-right, top-left, with y down.
        const Vector2 offsets[4] = {{-c - s, c - s}, {c - s, c + s}, {c + s, -c + s}, {-c + s, -c - s}};
        for (int i = 0; i < 4; ++i)
            quad.corners[i] = {x + offsets[i].x, y + offsets[i].y};
        return quad;
    }

    // The label's box is a square of 80 pixels centred on (x, y).
    static DrawCommand Label(std::string_view text, float x, float y)
    {
        DrawCommand label = Quad(x, y, 80, nullptr, Color::white());
        label.kind = DrawCommand::Kind::Text;
        label.text = text;
        label.fontSize = 24;
        return label;
    }

    // The difference, channel by channel, between two canvases (the largest found).
    static int LargestDifference(const Canvas& a, const Canvas& b)
    {
        // Compares the four bytes of each pixel, alpha included, and keeps the largest gap:
        // 0xFF102030 against 0xFF102033 gives 3. A result of 0 means that the canvases are
        // identical.
        int largest = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = a.Pixel(x, y), q = b.Pixel(x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    largest = std::max(largest,
                        std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
            }
        return largest;
    }

    std::optional<SdlLibrary> library_;
};

TEST_F(SdlFrameRendererTest, DrawingOnlyTheChangesGivesThePictureOfAWholeDraw)
{
    const Letterbox box = Letterbox::Fit(width, height, width, height);
    const auto red = Picture(1), blue = Picture(2);
    std::string score = "120";
    DrawList frame;
    frame.screenWidth = width;
    frame.screenHeight = height;
    frame.clearColor = Color(0.1f, 0.1f, 0.2f);
    // The two upright pictures overlap: the first covers 30 to 90 across, the second 60 to 120 and
    // lies on top. Moving the lower one is right only if the upper is drawn again over it.
    frame.commands = {Quad(135, 240, 200, nullptr, Color(0.2f, 0.25f, 0.4f)), Quad(60, 100, 60, red.get(), Color::white()),
        Quad(90, 110, 60, blue.get(), Color::white()), Quad(150, 300, 50, red.get(), Color::grey(), 20),
        Label(score, 135, 40)};
    frame.trailPoints = {{30, 400}, {80, 420}, {140, 410}};
    DrawCommand trail;
    trail.kind = DrawCommand::Kind::Trail;
    trail.pointCount = 3;
    trail.headWidth = 16;
    trail.tailWidth = 2;
    trail.color = Color(1, 1, 0.5f);
    trail.tailColor = Color(1, 1, 0.5f, 0);
    frame.commands.push_back(trail);

    // Each step works on the frame the earlier ones left, so the indices depend on the order.
    // Removing command 2 and inserting at 1 makes the new picture command 1, and that is the one
    // the last step moves over the right and bottom edges.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a picture moves over another", [&] { frame.commands[1] = Quad(80, 115, 60, red.get(), Color::white()); }},
        {"a picture turns", [&] { frame.commands[3] = Quad(152, 303, 50, red.get(), Color::grey(), 35); }},
        {"the text changes",
            [&] {
                score = "1280";
                frame.commands[4].text = score;
            }},
        {"the trail moves on",
            [&] {
                // The oldest point drops out and a new one joins, so there are still the three
                // points that pointCount promises.
                frame.trailPoints = {{80, 420}, {140, 410}, {200, 380}};
            }},
        {"a picture fades", [&] { frame.commands[2].color.a = 0.4f; }},
        {"a picture goes", [&] { frame.commands.erase(frame.commands.begin() + 2); }},
        {"a picture comes in between",
            [&] { frame.commands.insert(frame.commands.begin() + 1, Quad(200, 200, 70, blue.get(), Color::white(), 10)); }},
        {"nothing changes", [] {}},
        {"a picture moves off the screen edge",
            [&] { frame.commands[1] = Quad(255, 470, 70, blue.get(), Color::white()); }},
    };
    // One canvas goes through all the steps, so anything a partial draw leaves behind also spoils
    // the comparisons after it.
    Canvas changes;
    changes.frames.Draw(frame, box);
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        changes.frames.DrawChanges(frame, box);
        // A new canvas has no earlier frame to lean on, which makes it a fair reference.
        Canvas whole;
        whole.frames.Draw(frame, box);
        EXPECT_EQ(LargestDifference(changes, whole), 0);
    }
}

TEST_F(SdlFrameRendererTest, OnlyTheChangedAreasAreDrawnAgain)
{
    const Letterbox box = Letterbox::Fit(width, height, width, height);
    const auto picture = Picture(1);
    DrawList frame;
    frame.screenWidth = width;
    frame.screenHeight = height;
    frame.commands = {Quad(135, 240, 200, nullptr, Color(0.2f, 0.25f, 0.4f)),
        Quad(60, 100, 60, picture.get(), Color::white())};
    Canvas canvas;
    canvas.frames.Draw(frame, box);
    // A mark where nothing changes: a whole redraw would paint over it.
    const auto mark = [&canvas](int x, int y) {
        // Written straight into the surface, without the renderer knowing. The value is opaque
        // green, which nothing in this frame uses.
        static_cast<std::uint32_t*>(canvas.surface->pixels)[y * canvas.surface->pitch / 4 + x] = 0xFF00FF00u;
    };
    // The board covers 35 to 235 across and 140 to 340 down, so this point lies below it and the
    // next one on it. The picture stays between 70 and 130 down, clear of both.
    mark(200, 400);
    mark(100, 200);
    frame.commands[1] = Quad(70, 100, 60, picture.get(), Color::white());
    canvas.frames.DrawChanges(frame, box);
    EXPECT_EQ(canvas.Pixel(200, 400), 0xFF00FF00u) << "outside the board";
    EXPECT_EQ(canvas.Pixel(100, 200), 0xFF00FF00u) << "on the board, away from the picture";
    Canvas whole;
    whole.frames.Draw(frame, box);
    // The picture's area goes from 30..90 to 40..100 across: x 95 is only in the new one, x 33
    // only in the old one.
    EXPECT_EQ(canvas.Pixel(95, 100), whole.Pixel(95, 100)) << "where the picture moved to";
    EXPECT_EQ(canvas.Pixel(33, 100), whole.Pixel(33, 100)) << "where it was";
}

TEST_F(SdlFrameRendererTest, APictureWithTooFewPixelsIsReportedOnceAndNotDrawn)
{
    const Letterbox box = Letterbox::Fit(width, height, width, height);
    const auto broken = Picture(1);
    // The size still says 40 x 36, which takes 5760 bytes, but only 10 remain: copying by the size
    // would read past the end. The sprite holds its texture as const, hence the cast.
    std::const_pointer_cast<Texture>(broken->texture)->rgba.resize(10);
    DrawList frame;
    frame.screenWidth = width;
    frame.screenHeight = height;
    // One upright and one turned quad share the texture, so the single warning has to be for the
    // texture and not for each command.
    frame.commands = {Quad(60, 100, 60, broken.get(), Color::white()),
        Quad(150, 300, 50, broken.get(), Color::white(), 20)};
    Canvas canvas;
    // Must exist before the first draw, which is the one that warns.
    const LogCapture log;
    canvas.frames.Draw(frame, box);
    frame.commands[0] = Quad(70, 100, 60, broken.get(), Color::white());
    canvas.frames.DrawChanges(frame, box);
    canvas.frames.Draw(frame, box);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    // The point (70, 100) is the centre of the moved quad, where the picture is opaque and would
    // show; nothing covers (5, 5).
    EXPECT_EQ(canvas.Pixel(70, 100), canvas.Pixel(5, 5)) << "only the clear colour where the picture would be";
}

TEST_F(SdlFrameRendererTest, TheSpaceBesideTheGamesPictureIsItsBackground)
{
    // The canvas as a window wider, then taller, than the game's picture.
    const Color background = Color::FromRgb(0x171A2C);
    // The first box is 150 wide and leaves bars of 60 pixels left and right; the second is 300
    // high and leaves bars of 90 above and below.
    for (const auto& [boxWidth, boxHeight] : {std::pair{150, height}, std::pair{width, 300}}) {
        SCOPED_TRACE(std::to_string(boxWidth) + "x" + std::to_string(boxHeight));
        const Letterbox box{.x = (width - boxWidth) / 2,
            .y = (height - boxHeight) / 2,
            .width = boxWidth,
            .height = boxHeight,
            .windowWidth = width,
            .windowHeight = height};
        DrawList frame;
        // The game's screen is as large as the box, so its picture is moved but not scaled.
        frame.screenWidth = boxWidth;
        frame.screenHeight = boxHeight;
        frame.clearColor = background;
        frame.commands = {Quad(20, 20, 20, nullptr, Color::red())};
        Canvas canvas;
        canvas.frames.Draw(frame, box);
        // The same colour with full alpha: the bars must match it exactly after its way through
        // Color.
        const std::uint32_t expected = 0xFF171A2Cu;
        EXPECT_EQ(canvas.Pixel(0, 0), expected) << "a corner of the window";
        EXPECT_EQ(canvas.Pixel(width - 1, height - 1), expected);
        // Steps one pixel out of the box on the side that has a bar and stays at 0 on the other:
        // (59, 0) for the first box, (0, 89) for the second.
        EXPECT_EQ(canvas.Pixel(box.x - 1 + (box.x == 0), box.y - 1 + (box.y == 0)), expected) << "just beside";
        EXPECT_EQ(canvas.Pixel(width / 2, height / 2), expected) << "inside the picture";
        // The quad's centre at (20, 20) in the game lands at (80, 20) in the first box and at (20,
        // 110) in the second.
        EXPECT_EQ(canvas.Pixel(box.x + 20, box.y + 20), 0xFFFF0000u) << "what the game draws, in its place";
    }
}

TEST_F(SdlFrameRendererTest, PartsThatShareAnEdgeMeetWithoutAGap)
{
    // A sliced panel's parts meet at fractional pixels: nothing of the background may
    // show between them, whether a part is one colour or a picture.
    const auto picture = [](bool striped) {
        // With stripes, every second column has green 128 instead of 255. No pixel is dark either
        // way, so black on the canvas can only be background.
        auto texture = std::make_shared<Texture>();
        texture->width = texture->height = 8;
        for (int i = 0; i < 64; ++i)
            texture->rgba.insert(texture->rgba.end(),
                {255, static_cast<std::uint8_t>(striped && i % 2 ? 128 : 255), 255, 255});
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->width = sprite->height = 8;
        return sprite;
    };
    // Five edges make four parts, and each part's right edge is the very same number as the next
    // one's left.
    const float edges[] = {10.4f, 40.6f, 70.5f, 100.3f, 131.7f};
    for (const bool striped : {false, true}) {
        SCOPED_TRACE(striped ? "a picture" : "one colour");
        const auto sprite = picture(striped);
        DrawList frame;
        frame.screenWidth = width;
        frame.screenHeight = height;
        frame.clearColor = Color(0, 0, 0);
        for (std::size_t i = 0; i + 1 < std::size(edges); ++i) {
            // Only the picture, its area and the colour are kept from this quad; the corners are
            // replaced below.
            DrawCommand part = Quad(0, 0, 1, sprite.get(), Color::white());
            // The tops differ from part to part, 20.5, 20.8, 21.1 and 21.4, while all reach down
            // to 60.2, so row 40 crosses every part.
            const float l = edges[i], r = edges[i + 1], t = 20.5f + static_cast<float>(i) * 0.3f, b = 60.2f;
            part.corners[0] = {l, b};
            part.corners[1] = {r, b};
            part.corners[2] = {r, t};
            part.corners[3] = {l, t};
            frame.commands.push_back(part);
        }
        Canvas canvas;
        canvas.frames.Draw(frame, Letterbox::Fit(width, height, width, height));
        // Goes over the whole pixels between the outer edges 10.4 and 131.7 and leaves out the
        // partly covered ones at the ends. The mask drops the alpha, which is set even where only
        // the black background shows.
        for (int x = 11; x < 131; ++x)
            ASSERT_NE(canvas.Pixel(x, 40) & 0xFFFFFFu, 0u) << "a gap at x " << x;
    }
}

}
}
