/*
 * Draws small frames through an SdlBackend on the headless driver and checks the pixels that come
 * out. A test fills a DrawList, mostly with Quad and Label, and Shoot presents it, captures it to
 * a PNG at shotPath_ and loads that file again, so drawing, capture and loading are exercised
 * together. At then reads single pixels, and Bounds finds the extent of ink where exact glyph
 * shapes don't matter. Present has to come before CaptureScreen, which has nothing to save until a
 * frame was shown. Each test gets its own backend and its own file.
 */
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/PictureScaler.h"
#include "platform/backend/sdl/SdlImage.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/images/ImageDecoder.h"
#include "platform/engine/render/Sprite.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Channels are widened from bytes to int, so a failed check prints plain numbers and sums such as
// 255 + 255 + 255 need no casts.
struct Rgba {
    int r, g, b, a;
};

class SdlBackendDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver has to be chosen before the backend is built, because SDL picks its video
        // driver when video starts.
        testing::UseHeadlessSdl();
        Debug::SetEcho(false);
        // At 450 by 800 the game area fills the window without bars, so a position in a frame is
        // the same pixel in the captured picture.
        backend_.emplace(SdlBackendOptions{"Drawing test", 450, 800, false});
    }

    void TearDown() override
    {
        backend_.reset();
        // Removing a file that does not exist is no error, so tests that never write a capture can
        // end here too. Tests that derive further paths from shotPath_ remove those themselves.
        std::filesystem::remove(shotPath_);
        Debug::SetEcho(true);
    }

    // Builds an upright rectangle with y growing downwards. The corners run bottom left, bottom
    // right, top right, top left. The command is given a plain pointer to the sprite, so the
    // caller keeps the sprite alive until the frame has been presented.
    static DrawCommand Quad(float left, float top, float right, float bottom, Color color, const Sprite* sprite = nullptr)
    {
        DrawCommand quad;
        quad.kind = DrawCommand::Kind::Quad;
        quad.color = color;
        quad.sprite = sprite;
        quad.corners[0] = {left, bottom};
        quad.corners[1] = {right, bottom};
        quad.corners[2] = {right, top};
        quad.corners[3] = {left, top};
        if (sprite) {
            // Texture coordinates are in picture pixels, not in the range 0 to 1: an area with x 8
            // and width 8 gives u0 = 8 and u1 = 16.
            quad.u0 = sprite->x;
            quad.v0 = sprite->y;
            quad.u1 = sprite->x + sprite->width;
            quad.v1 = sprite->y + sprite->height;
        }
        return quad;
    }

    // Reuses Quad for the rectangle the text is laid out in, then turns the command into text. The
    // white colour lets tests find the ink by a channel above 128, and the size of 40 is a default
    // that a test may overwrite on the command.
    static DrawCommand Label(std::string_view text, float left, float top, float right, float bottom, TextAnchor alignment,
        bool richText = false)
    {
        DrawCommand label = Quad(left, top, right, bottom, Color::white());
        label.kind = DrawCommand::Kind::Text;
        label.text = text;
        label.fontSize = 40;
        label.alignment = alignment;
        label.richText = richText;
        return label;
    }

    // Presents the frame, captures it and reads the PNG back.
    std::shared_ptr<Texture> Shoot(const DrawList& frame)
    {
        backend_->Present(frame);
        // A failed capture gives null, as does a failed load, so callers assert on the result
        // before they read pixels from it.
        if (!backend_->CaptureScreen(shotPath_.string()))
            return nullptr;
        return LoadTexture(shotPath_.string());
    }

    // Pixels lie row after row from the top, four bytes each. In a picture 450 wide, (30, 30)
    // starts at byte (30 * 450 + 30) * 4 = 54120. Nothing checks the range, so x and y must lie
    // inside the picture.
    static Rgba At(const Texture& shot, int x, int y)
    {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) * 4;
        return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], shot.rgba[i + 3]};
    }

    // The smallest rectangle holding the pixels that pass the test; right/bottom exclusive.
    struct Box {
        int left, top, right, bottom;
        int width() const { return right - left; }
    };
    static Box Bounds(const Texture& shot, const std::function<bool(Rgba)>& inside)
    {
        // The box starts inside out, so the first hit sets all four sides: a single pixel at x = 5
        // gives left 5, right 6 and width 1. With no hit at all the width stays negative, -450 for
        // a full shot, which fails the minimum widths that tests ask for.
        Box box{shot.width, shot.height, 0, 0};
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (inside(At(shot, x, y)))
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                        std::max(box.bottom, y + 1)};
        return box;
    }

    // Optional, so that it can be built after the driver is chosen and replaced by one with
    // another window size within a test.
    std::optional<SdlBackend> backend_;
    // The name of the running test keeps captures apart when several tests run at once in separate
    // processes. googletest creates the fixture while its test is current, so the test info is
    // already there when this initialiser runs.
    std::filesystem::path shotPath_ = std::filesystem::temp_directory_path() /
        ("ombrel-sdl-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
};

TEST_F(SdlBackendDrawingTest, QuadsAreDrawnInOrderOverTheClearColour)
{
    DrawList frame;
    frame.clearColor = Color(0, 0, 1);
    frame.commands.push_back(Quad(10, 10, 110, 110, Color::red()));
    // Half transparent green over the lower right part of the red square. Where they overlap, from
    // 60 to 110, red falls to about 255 * 0.5 = 128 and green rises to the same. Drawn in the
    // other order, the opaque red would hide the green.
    frame.commands.push_back(Quad(60, 60, 160, 160, Color(0, 1, 0, 0.5f)));

    const auto shot = Shoot(frame);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 450);
    EXPECT_EQ(shot->height, 800);
    const Rgba red = At(*shot, 30, 30);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    const Rgba overlap = At(*shot, 80, 80);
    EXPECT_NEAR(overlap.r, 128, 2);
    EXPECT_NEAR(overlap.g, 128, 2);
    // No blue here shows that the opaque red had fully covered the clear colour before the green
    // was blended in.
    EXPECT_EQ(overlap.b, 0);
    const Rgba greenOverBlue = At(*shot, 140, 140);
    EXPECT_EQ(greenOverBlue.r, 0);
    EXPECT_NEAR(greenOverBlue.g, 128, 2);
    EXPECT_NEAR(greenOverBlue.b, 127, 2);
    // A point that no quad touches still has the clear colour.
    EXPECT_EQ(At(*shot, 300, 700).b, 255);
}

TEST_F(SdlBackendDrawingTest, DevelopmentLinesAreDrawnOverTheCommands)
{
    DrawList frame;
    frame.clearColor = Color(0, 0, 1);
    frame.commands.push_back(Quad(10, 10, 110, 110, Color::red()));
    // Lines travel in a list of their own, apart from the commands. This one runs along y = 50
    // from x = 0 to 200, so it crosses the red square and goes on past its right edge at 110.
    frame.lines.push_back({{0, 50}, {200, 50}, Color(0, 1, 0)});

    const auto shot = Shoot(frame);
    ASSERT_TRUE(shot);
    const Rgba onTheQuad = At(*shot, 30, 50);
    EXPECT_EQ(onTheQuad.r, 0);
    EXPECT_EQ(onTheQuad.g, 255);
    EXPECT_EQ(At(*shot, 150, 50).g, 255) << "past the quad";
    EXPECT_EQ(At(*shot, 30, 30).r, 255) << "off the line";
    EXPECT_EQ(At(*shot, 300, 50).b, 255) << "past its end";
}

TEST_F(SdlBackendDrawingTest, TexturedQuadsShowTheirAreaUprightAndTinted)
{
    // Four 8x8 quadrants: red, green on top; blue, white below.
    auto picture = std::make_shared<Texture>();
    picture->name = "quadrants";
    picture->width = 16;
    picture->height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Each corner has a colour of its own, so a picture that is flipped, mirrored or
            // turned puts a wrong colour at one of the sample points at least.
            const bool right = x >= 8, bottom = y >= 8;
            const Rgba c = !bottom ? (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})
                                   : (right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255});
            picture->rgba.insert(picture->rgba.end(),
                {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(c.a)});
        }
    const auto whole = Sprite::FromTexture(picture);
    // A copy of the sprite, so narrowing its area to the white corner leaves the whole sprite as
    // it was. Both share the same texture.
    auto whiteQuarter = std::make_shared<Sprite>(*whole);
    whiteQuarter->x = 8;
    whiteQuarter->y = 8;
    whiteQuarter->width = 8;
    whiteQuarter->height = 8;

    DrawList frame;
    // Sixteen pixels are stretched to 160, so the colours meet at 80. The samples at 30 and 130
    // keep well away from that seam, where smoothing may mix neighbours.
    frame.commands.push_back(Quad(0, 0, 160, 160, Color::white(), whole.get()));
    frame.commands.push_back(Quad(200, 0, 300, 100, Color::grey(), whiteQuarter.get()));
    const auto shot = Shoot(frame);
    ASSERT_TRUE(shot);

    EXPECT_GT(At(*shot, 30, 30).r, 250);
    EXPECT_GT(At(*shot, 130, 30).g, 250);
    EXPECT_GT(At(*shot, 30, 130).b, 250);
    const Rgba white = At(*shot, 130, 130);
    EXPECT_GT(white.r + white.g + white.b, 750);
    // The middle of the second quad. Grey halves the white of the area, 255 * 0.5 being about 128.
    // Had the whole picture been drawn instead, the four colours would meet at this point.
    const Rgba tinted = At(*shot, 250, 50);
    EXPECT_NEAR(tinted.r, 128, 2);
    EXPECT_NEAR(tinted.g, 128, 2);
    EXPECT_NEAR(tinted.b, 128, 2);
}

TEST_F(SdlBackendDrawingTest, AnAreaOfOneColourDrawsAsItsScaledCopyWould)
{
    // Left half one opaque colour, right half a gradient.
    auto picture = std::make_shared<Texture>();
    picture->name = "halfFlat";
    picture->width = 16;
    picture->height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture->rgba.insert(picture->rgba.end(),
                x < 8 ? std::initializer_list<std::uint8_t>{200, 100, 50, 255}
                      : std::initializer_list<std::uint8_t>{std::uint8_t(x * 16), std::uint8_t(y * 16), 0, 255});
    const auto whole = Sprite::FromTexture(picture);
    // Only the width changes, so this area is the left 8 columns at full height, all of one colour
    // and right beside the gradient.
    auto flat = std::make_shared<Sprite>(*whole);
    flat->width = 8;
    auto varied = std::make_shared<Sprite>(*whole);
    varied->x = 8;
    varied->width = 8;
    // The reference: scaling the same area to the same 200 by 300 gives exactly 200, 100, 50 in
    // every pixel, with nothing taken in from the gradient beside it. The drawn quad has to give
    // those numbers too.
    const std::vector<std::uint8_t> scaled = ScalePicture(*picture, {0, 0, 8, 16}, 200, 300);
    for (std::size_t i = 0; i < scaled.size(); i += 4)
        ASSERT_TRUE(scaled[i] == 200 && scaled[i + 1] == 100 && scaled[i + 2] == 50 && scaled[i + 3] == 255) << i;

    DrawList frame;
    frame.clearColor = Color(0, 0, 0);
    frame.commands.push_back(Quad(0, 0, 200, 300, Color::white(), flat.get()));
    // The tint halves green alone, so 200, 100, 50 should become 200, 50, 50.
    frame.commands.push_back(Quad(220, 0, 420, 300, Color(1, 0.5f, 1, 1), flat.get()));
    frame.commands.push_back(Quad(0, 400, 200, 700, Color::white(), varied.get()));
    const auto shot = Shoot(frame);
    ASSERT_TRUE(shot);
    // The first pixel, the middle and the last pixel. The right and bottom edges are exclusive, so
    // a quad from 0 to 200 ends at pixel 199.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{100, 150}, std::pair{199, 299}}) {
        const Rgba p = At(*shot, x, y);
        EXPECT_TRUE(p.r == 200 && p.g == 100 && p.b == 50) << x << "," << y;
    }
    // Column 200 is the first one of the 20 pixel gap between the two quads, where the black clear
    // colour has to show.
    EXPECT_EQ(At(*shot, 200, 150).r, 0) << "no wider than its place";
    const Rgba tinted = At(*shot, 320, 150);
    EXPECT_EQ(tinted.r, 200);
    EXPECT_NEAR(tinted.g, 50, 1);
    EXPECT_EQ(tinted.b, 50);
    // Red in the varied half grows from 8 * 16 = 128 to 15 * 16 = 240. A quad wrongly filled with
    // one colour would be equal at both ends.
    EXPECT_LT(At(*shot, 10, 690).r, At(*shot, 190, 690).r) << "the varied half keeps its gradient";
}

// An area whose end lies past the largest whole number is outside the picture: it
// draws nothing and reads nothing beyond the pixels (its end once wrapped round).
TEST_F(SdlBackendDrawingTest, AnAreaEndingPastTheLargestNumberDrawsNothing)
{
    auto picture = std::make_shared<Texture>();
    picture->name = "small";
    picture->width = 4;
    picture->height = 4;
    // Every pixel is opaque white, so anything drawn from this picture would show against the
    // black clear colour.
    picture->rgba.assign(4 * 4 * 4, 255);
    auto far = std::make_shared<Sprite>(*Sprite::FromTexture(picture));
    // As a float this is 2147483008. Adding the width of 1000 passes 2147483647, the largest
    // 32-bit int, while the picture itself is only 4 pixels wide.
    far->x = 2147483000.0f;
    far->width = 1000;
    DrawList frame;
    frame.clearColor = Color(0, 0, 0);
    frame.commands.push_back(Quad(0, 0, 100, 100, Color::white(), far.get()));
    const auto shot = Shoot(frame);
    ASSERT_TRUE(shot);
    EXPECT_EQ(At(*shot, 50, 50).r, 0);
}

TEST_F(SdlBackendDrawingTest, TextsOfManySizesInTurnEachKeepTheirOwnSize)
{
    const auto inkOf = [this](const DrawList& frame) {
        const auto shot = Shoot(frame);
        // A failed shot gives an empty box. Its width of 0 then fails the check that the first
        // text is more than 100 wide, so two failed shots can't pass as equal.
        return shot ? Bounds(*shot, [](Rgba p) { return p.r > 128; }) : Box{};
    };
    DrawList large;
    large.commands.push_back(Label("World", 0, 0, 450, 200, TextAnchor::UpperLeft));
    large.commands.back().fontSize = 60;
    const Box alone = inkOf(large);
    ASSERT_GT(alone.width(), 100);

    // Other sizes drawn in between, and a new text of the first size after them.
    DrawList mixed;
    mixed.commands.push_back(Label("Hello", 0, 300, 450, 400, TextAnchor::UpperLeft));
    mixed.commands.back().fontSize = 20;
    mixed.commands.push_back(Label("Again", 0, 500, 450, 600, TextAnchor::UpperLeft));
    mixed.commands.back().fontSize = 90;
    // The measured box is not needed. Drawing the texts of size 20 and 90 on the same backend is
    // what matters, as that could disturb the size used afterwards.
    inkOf(mixed);
    DrawList larger = large;
    // The trailing space makes this a different string from the first one but adds no ink, so the
    // new text must still measure exactly as the old.
    larger.commands.back().text = "World ";
    const Box after = inkOf(larger);
    EXPECT_EQ(after.width(), alone.width());
    EXPECT_EQ(after.bottom - after.top, alone.bottom - alone.top);
}

TEST_F(SdlBackendDrawingTest, TextIsPlacedByItsAlignment)
{
    struct Case {
        TextAnchor alignment;
        bool nearLeft, nearTop;
    };
    for (const Case c : {Case{TextAnchor::UpperLeft, true, true}, Case{TextAnchor::LowerRight, false, false},
             Case{TextAnchor::UpperRight, false, true}, Case{TextAnchor::LowerLeft, true, false}}) {
        DrawList frame;
        // The rectangle runs from 20 to 420 both ways, so its middle is 220. At size 40 the word
        // is narrower than half of that, so the side its ink starts on tells the alignment.
        frame.commands.push_back(Label("Ombrel", 20, 20, 420, 420, c.alignment));
        const auto shot = Shoot(frame);
        ASSERT_TRUE(shot);
        const Box ink = Bounds(*shot, [](Rgba p) { return p.r > 128; });
        // Also rules out the negative width of an empty box, whose left and top would make the
        // checks below meaningless.
        ASSERT_GT(ink.width(), 60) << "no text drawn";
        EXPECT_EQ(ink.left < 220, c.nearLeft);
        EXPECT_EQ(ink.top < 220, c.nearTop);
        // The ink has to stay inside the rectangle. Right and bottom are exclusive, so 420 itself
        // is allowed.
        EXPECT_GE(ink.left, 20);
        EXPECT_LE(ink.right, 420);
        EXPECT_GE(ink.top, 20);
        EXPECT_LE(ink.bottom, 420);
    }
}

TEST_F(SdlBackendDrawingTest, RichTextDrawsItsColourRunsWithoutTheTags)
{
    DrawList plain;
    plain.commands.push_back(Label("Best 1024", 0, 0, 450, 100, TextAnchor::UpperLeft));
    const auto plainShot = Shoot(plain);
    ASSERT_TRUE(plainShot);
    const Box plainInk = Bounds(*plainShot, [](Rgba p) { return p.r > 128; });

    DrawList rich;
    // Without its tags this reads the same as the plain text, so both must be about equally wide.
    // Drawn tags would make it far wider.
    rich.commands.push_back(Label("Best <color=#FF0000FF>1024</color>", 0, 0, 450, 100, TextAnchor::UpperLeft, true));
    const auto richShot = Shoot(rich);
    ASSERT_TRUE(richShot);
    const Box richInk = Bounds(*richShot, [](Rgba p) { return p.r > 128; });
    // White and red ink are both strong in red, so green tells them apart: below 64 is the
    // coloured number, above 128 the word before it.
    const Box redInk = Bounds(*richShot, [](Rgba p) { return p.r > 128 && p.g < 64; });
    const Box whiteInk = Bounds(*richShot, [](Rgba p) { return p.g > 128; });

    EXPECT_NEAR(richInk.width(), plainInk.width(), 2);
    EXPECT_GT(redInk.width(), 40);
    // Two pixels of slack allow for soft glyph edges.
    EXPECT_LT(whiteInk.right, redInk.left + 2) << "the uncoloured word comes first";
}

TEST_F(SdlBackendDrawingTest, LongTextWrapsInsideItsRectangle)
{
    DrawList frame;
    // The rectangle is 350 wide, too narrow for this sentence at size 40. One line is well below
    // 100 pixels tall, so taller ink means that the text was broken into several.
    frame.commands.push_back(Label("Merge three tiles to make a bigger one", 50, 0, 400, 800, TextAnchor::MiddleCenter));
    const auto shot = Shoot(frame);
    ASSERT_TRUE(shot);
    const Box ink = Bounds(*shot, [](Rgba p) { return p.r > 128; });
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 400);
    EXPECT_GT(ink.bottom - ink.top, 100) << "several lines";
}

TEST_F(SdlBackendDrawingTest, TrailsNarrowAndFadeTowardsTheTail)
{
    DrawList frame;
    // Eleven points, 30 apart, from x = 50 to 350. The last point is the head and the first the
    // tail.
    for (int i = 0; i <= 10; ++i)
        frame.trailPoints.push_back({50.0f + 30.0f * static_cast<float>(i), 200.0f});
    DrawCommand trail;
    trail.kind = DrawCommand::Kind::Trail;
    // A trail names its points by a start and a count in the frame's shared list instead of
    // holding them itself.
    trail.firstPoint = 0;
    trail.pointCount = frame.trailPoints.size();
    trail.headWidth = 40;
    trail.tailWidth = 4;
    trail.color = Color::red();
    // The tail has the same red with no alpha, so the trail fades out without changing its hue.
    trail.tailColor = Color(1, 0, 0, 0);
    frame.commands.push_back(trail);

    const auto shot = Shoot(frame);
    ASSERT_TRUE(shot);
    EXPECT_GT(At(*shot, 340, 200).r, 200) << "head: full colour";
    // Fifteen pixels off the centre line. The head reaches about 40 / 2 = 20 to each side, while
    // near x = 60 an even taper leaves less than 3.
    EXPECT_GT(At(*shot, 340, 215).r, 200) << "head: wide";
    EXPECT_EQ(At(*shot, 60, 215).r, 0) << "tail: narrow";
    EXPECT_LT(At(*shot, 60, 200).r, 40) << "tail: faded";
}

TEST_F(SdlBackendDrawingTest, CaptureNeedsAFrame)
{
    // The capture of the log begins before the call, so the one warning counted belongs to it.
    // Nothing was presented in this test, which is the reason the capture is refused.
    const LogCapture log;
    EXPECT_FALSE(backend_->CaptureScreen(shotPath_.string()));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_FALSE(std::filesystem::exists(shotPath_));
}

TEST_F(SdlBackendDrawingTest, ACaptureHoldsTheGameAreaOfALetterboxedWindowRowForRow)
{
    // Bars left and right, then above and below; 810 rows end in a part of a band.
    struct Case {
        int windowWidth, windowHeight, areaWidth, areaHeight;
    };
    // The game area keeps the shape of 450 by 800. For 810 rows that is 810 * 450 / 800 = 455.6,
    // rounded to 456, which leaves bars of 72 on each side. The taller window keeps its width of
    // 450 and has bars of 50 above and below.
    for (const Case c : {Case{600, 810, 456, 810}, Case{450, 900, 450, 800}}) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        backend_.reset();
        backend_.emplace(SdlBackendOptions{"Drawing test", c.windowWidth, c.windowHeight, false});
        ASSERT_EQ(backend_->screenWidth(), c.areaWidth);
        ASSERT_EQ(backend_->screenHeight(), c.areaHeight);
        const float w = static_cast<float>(c.areaWidth), h = static_cast<float>(c.areaHeight);
        DrawList frame;
        // The frame is given the size of the area, so its coordinates match the pixels of the
        // capture one to one.
        frame.screenWidth = c.areaWidth;
        frame.screenHeight = c.areaHeight;
        frame.clearColor = Color(0, 1, 0);
        // Different colours in opposite corners show a shifted picture, and rows that come out in
        // the wrong order or are lost at the end.
        frame.commands.push_back(Quad(0, 0, 20, 20, Color::red()));
        frame.commands.push_back(Quad(w - 20, h - 20, w, h, Color(0, 0, 1)));
        const auto shot = Shoot(frame);
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->width, c.areaWidth);
        ASSERT_EQ(shot->height, c.areaHeight);
        // Alpha is compared too, as a capture has to be opaque.
        const auto is = [](Rgba p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b && p.a == 255; };
        EXPECT_TRUE(is(At(*shot, 0, 0), 255, 0, 0)) << "top left";
        // The last pixel of the red square, as the opposite check at 20 from the end is the first
        // of the blue one. Together they fix both squares to the pixel.
        EXPECT_TRUE(is(At(*shot, 19, 19), 255, 0, 0));
        EXPECT_TRUE(is(At(*shot, c.areaWidth - 1, c.areaHeight - 1), 0, 0, 255)) << "bottom right, in the last rows";
        EXPECT_TRUE(is(At(*shot, c.areaWidth - 20, c.areaHeight - 20), 0, 0, 255));
        EXPECT_TRUE(is(At(*shot, c.areaWidth - 1, 0), 0, 255, 0)) << "no bar in the picture";
        EXPECT_TRUE(is(At(*shot, 0, c.areaHeight - 1), 0, 255, 0));
        EXPECT_TRUE(is(At(*shot, c.areaWidth / 2, c.areaHeight / 2), 0, 255, 0));
    }
}

TEST_F(SdlBackendDrawingTest, ACaptureReplacesItsFileWholeOrLeavesEverythingAsItWas)
{
    const std::filesystem::path folder = std::filesystem::path(shotPath_).replace_extension(".folder");
    // Clears what an interrupted run may have left, since the listing at the end expects to find
    // one file exactly.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "shot.png";
    {
        // The inner block closes the stream, so the old content is on disk before the capture
        // replaces it.
        std::ofstream old(path);
        old << "an older file";
    }
    DrawList frame;
    frame.clearColor = Color(1, 0, 0);
    backend_->Present(frame);
    ASSERT_TRUE(backend_->CaptureScreen(path.string()));
    const auto shot = LoadTexture(path.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(At(*shot, 10, 10).r, 255);

    // Begins after the successful capture, so only the failing one is counted. The frame presented
    // above is still there, which leaves the missing folder as the cause.
    const LogCapture log;
    EXPECT_FALSE(backend_->CaptureScreen((folder / "missing" / "shot.png").string()));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"shot.png"}) << "no temporary file stays behind";
    std::filesystem::remove_all(folder);
}

TEST_F(SdlBackendDrawingTest, PicturesLoadFromPngAndJpegFiles)
{
    DrawList frame;
    frame.clearColor = Color(1, 0.5f, 0);
    ASSERT_TRUE(Shoot(frame));
    const auto png = LoadTexture(shotPath_.string());
    ASSERT_TRUE(png);

    const std::filesystem::path jpegPath = std::filesystem::path(shotPath_).replace_extension(".jpg");
    const SdlSurfacePtr surface = SurfaceFromTexture(*png);
    // SDL_image returns 0 on success. JPEG loses detail, so the colours below get a tolerance of
    // 4, which is enough for a picture of one flat colour.
    ASSERT_EQ(IMG_SaveJPG(surface.get(), jpegPath.c_str(), 90), 0);
    const auto jpeg = LoadTexture(jpegPath.string());
    // Removed before the check, so the file doesn't stay behind when loading fails.
    std::filesystem::remove(jpegPath);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 450);
    // JPEG has no alpha, yet the loaded texture has four bytes for each pixel, as At needs.
    EXPECT_EQ(jpeg->rgba.size(), std::size_t(450 * 800 * 4));
    const Rgba orange = At(*jpeg, 200, 400);
    EXPECT_NEAR(orange.r, 255, 4);
    EXPECT_NEAR(orange.g, 128, 4);
    EXPECT_NEAR(orange.b, 0, 4);

    const LogCapture log;
    EXPECT_FALSE(LoadTexture("/nonexistent/advert.png"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}


TEST_F(SdlBackendDrawingTest, PicturesDecodedByTheEngineDrawInTheWindow)
{
    // Red above, blue below, written by SDL as PNG and JPEG, read back by the engine's decoder.
    Texture halves;
    halves.name = "halves";
    halves.width = 16;
    halves.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            halves.rgba.insert(halves.rgba.end(), {std::uint8_t(y < 8 ? 255 : 0), 0, std::uint8_t(y < 8 ? 0 : 255), 255});
    const std::filesystem::path pngPath = std::filesystem::path(shotPath_).replace_extension(".halves.png");
    const std::filesystem::path jpegPath = std::filesystem::path(shotPath_).replace_extension(".halves.jpg");
    ASSERT_TRUE(SavePng(halves, pngPath.string()));
    // The temporary surface lives until the end of the whole expression, so its pointer stays
    // valid during the save.
    ASSERT_EQ(IMG_SaveJPG(SurfaceFromTexture(halves).get(), jpegPath.c_str(), 95), 0);
    const auto png = ImageDecoder::DecodeFile(pngPath.string());
    const auto jpeg = ImageDecoder::DecodeFile(jpegPath.string());
    std::filesystem::remove(pngPath);
    std::filesystem::remove(jpegPath);
    ASSERT_TRUE(png) << png.ErrorText();
    ASSERT_TRUE(jpeg) << jpeg.ErrorText();
    // PNG is lossless, so every byte has to come back. The JPEG is judged only by its drawn
    // colours.
    EXPECT_EQ(png.Value()->rgba, halves.rgba);

    const auto pngSprite = Sprite::FromTexture(png.Value());
    const auto jpegSprite = Sprite::FromTexture(jpeg.Value());
    DrawList frame;
    frame.clearColor = Color(0, 0, 0);
    frame.commands.push_back(Quad(0, 0, 160, 160, Color::white(), pngSprite.get()));
    frame.commands.push_back(Quad(200, 0, 360, 160, Color::white(), jpegSprite.get()));
    const auto shot = Shoot(frame);
    ASSERT_TRUE(shot);
    // Both pictures are drawn ten times as large, with the colours meeting at y = 80. The samples
    // stay clear of that seam, and the limits of 240 and 15 leave room for JPEG loss.
    for (const int left : {0, 200}) {
        SCOPED_TRACE(left);
        const Rgba top = At(*shot, left + 80, 30);
        const Rgba bottom = At(*shot, left + 80, 130);
        EXPECT_GT(top.r, 240);
        EXPECT_LT(top.b, 15);
        EXPECT_LT(bottom.r, 15);
        EXPECT_GT(bottom.b, 240);
    }

    // The backend's own screen capture reads back through the engine's decoder too.
    const auto captured = ImageDecoder::DecodeFile(shotPath_.string());
    ASSERT_TRUE(captured) << captured.ErrorText();
    // Two readers of the same file, LoadTexture and the engine's decoder, have to agree on every
    // byte.
    EXPECT_EQ(captured.Value()->rgba, shot->rgba);
}

}
}
