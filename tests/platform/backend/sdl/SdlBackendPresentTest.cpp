/*
 * Presents draw lists through an SdlBackend on headless SDL and reads drawnFrames() to tell a
 * drawn frame from one left as it was. The fixture opens a 450 x 800 window for each test and
 * empties its event queue. Fill makes the same frame whenever it is called, so two filled lists
 * compare as equal until a test alters one. The tests then alter the frame, the window or nothing
 * between two calls to Present, and one reads the screen back from a picture file.
 */
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlImage.h"
#include "platform/engine/system/Debug.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
namespace {

// Whether frames that show nothing new are left undrawn, and all others drawn.
class SdlBackendPresentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::UseHeadlessSdl();
        Debug::SetEcho(false);
        backend_.emplace(SdlBackendOptions{"Present test", 450, 800, false});
        // Takes the events the new window has queued, so that an exposure among them cannot ask
        // for a redraw in the middle of a test's counting.
        Poll();
    }
    void TearDown() override
    {
        // The backend goes before the echo comes back, so whatever it logs while closing stays
        // quiet.
        backend_.reset();
        Debug::SetEcho(true);
    }

    // The events are thrown away: the call matters because it is how window events reach the
    // backend.
    void Poll()
    {
        std::vector<PlatformEvent> events;
        backend_->PollEvents(events);
    }

    // A frame of each kind of command: a plain quad, a picture, a text and a trail.
    void Fill(DrawList& frame)
    {
        frame.screenWidth = 450;
        frame.screenHeight = 800;
        frame.clearColor = Color(0, 0, 0.5f);
        DrawCommand quad;
        quad.color = Color::red();
        // Bottom-left, bottom-right, top-right, top-left, with y down: the square from (10, 10) to
        // (110, 110).
        quad.corners[0] = {10, 110};
        quad.corners[1] = {110, 110};
        quad.corners[2] = {110, 10};
        quad.corners[3] = {10, 10};
        frame.commands.push_back(quad);
        DrawCommand picture = quad;
        // The command points at the fixture's sprite, so a test can change the picture without
        // touching the frame.
        picture.sprite = &sprite_;
        picture.u1 = picture.v1 = 2;
        frame.commands.push_back(picture);
        DrawCommand label = quad;
        label.kind = DrawCommand::Kind::Text;
        label.text = text_;
        label.fontSize = 40;
        frame.commands.push_back(label);
        frame.trailPoints = {{10, 300}, {100, 300}, {200, 320}};
        DrawCommand trail;
        trail.kind = DrawCommand::Kind::Trail;
        trail.pointCount = 3;
        trail.headWidth = 20;
        trail.tailWidth = 2;
        // The order is relied on by index: 0 the quad, 1 the picture, 2 the text, 3 the trail.
        frame.commands.push_back(trail);
    }

    std::optional<SdlBackend> backend_;
    std::string text_ = "128";
    Sprite sprite_ = MakeSprite();

private:
    static Sprite MakeSprite()
    {
        auto texture = std::make_shared<Texture>();
        texture->width = texture->height = 2;
        // Two by two pixels of four bytes, all opaque white, so the picture takes on the command's
        // colour.
        texture->rgba.assign(16, 255);
        Sprite sprite;
        sprite.texture = texture;
        sprite.width = sprite.height = 2;
        return sprite;
    }
};

TEST_F(SdlBackendPresentTest, AnUnchangedFrameIsNotDrawnAgainAndAnyVisibleChangeIs)
{
    // The same pixels under a new id: a redraw must come from the texture being another one, not
    // from how it looks.
    const auto otherTexture = std::make_shared<Texture>(*sprite_.texture);
    otherTexture->id = Texture::NextId();
    // The changes add up in one frame, so their order matters: the trail is altered before the
    // step that removes it, and the last step needs the line pushed by the one before.
    const std::pair<const char*, std::function<void(DrawList&)>> changes[] = {
        {"clear colour", [](DrawList& f) { f.clearColor.g = 0.1f; }},
        {"quad colour", [](DrawList& f) { f.commands[0].color.a = 0.5f; }},
        {"quad corner", [](DrawList& f) { f.commands[0].corners[2].x += 1; }},
        {"picture",
            [&](DrawList& f) {
                sprite_.texture = otherTexture;
                (void)f;
            }},
        {"picture area", [](DrawList& f) { f.commands[1].u1 = 1; }},
        {"text contents", [this](DrawList&) { text_ = "256"; }},
        {"text size", [](DrawList& f) { f.commands[2].fontSize = 41; }},
        {"trail point", [](DrawList& f) { f.trailPoints[1].y += 0.5f; }},
        {"trail width", [](DrawList& f) { f.commands[3].headWidth = 21; }},
        {"one command less", [](DrawList& f) { f.commands.pop_back(); }},
        {"a development line",
            [](DrawList& f) {
                f.lines.push_back({{0, 400}, {450, 400}, Color::white()});
            }},
        {"its colour", [](DrawList& f) { f.lines.back().color = Color::red(); }},
    };
    DrawList frame;
    Fill(frame);
    backend_->Present(frame);
    backend_->Present(frame);
    EXPECT_EQ(backend_->drawnFrames(), 1);
    long drawn = 1;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change(frame);
        // The text step alters only text_, so the command is given it again. Index 2 outlives the
        // step that removes a command, which takes the trail at 3.
        frame.commands[2].text = text_;
        backend_->Present(frame);
        EXPECT_EQ(backend_->drawnFrames(), ++drawn) << "a change is drawn";
        backend_->Present(frame);
        EXPECT_EQ(backend_->drawnFrames(), drawn) << "and then kept";
    }
    DrawList other;
    Fill(other);
    // The address belongs to no GameObject, so Present must not follow it. The copy below differs
    // from this frame in the source alone, as screenSpace is set before copying.
    other.commands[0].source = reinterpret_cast<const GameObject*>(&other);
    other.commands[0].screenSpace = true;
    frame = other;
    frame.commands[0].source = nullptr;
    backend_->Present(frame);
    const long before = backend_->drawnFrames();
    backend_->Present(other);
    EXPECT_EQ(backend_->drawnFrames(), before) << "the object a command comes from is not seen";
}

TEST_F(SdlBackendPresentTest, AnExposedOrResizedWindowIsDrawnAgain)
{
    DrawList frame;
    Fill(frame);
    backend_->Present(frame);
    for (const SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        SDL_PushEvent(&event);
    }
    // One poll takes both events, and together they lead to one more draw: the count goes from 1
    // to 2, not 3.
    Poll();
    backend_->Present(frame);
    EXPECT_EQ(backend_->drawnFrames(), 2);
    // The request for a redraw is used up by the draw it caused.
    backend_->Present(frame);
    EXPECT_EQ(backend_->drawnFrames(), 2);

    SDL_Window* window = nullptr;
    // SDL numbers its windows from 1, so the backend's window is found by trying the first ids.
    for (Uint32 id = 1; id < 64 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_TRUE(window);
    // Twice the size in the same proportions: the frame itself is unchanged, so only the window
    // can be the reason for the third draw.
    SDL_SetWindowSize(window, 900, 1600);
    Poll();
    backend_->Present(frame);
    EXPECT_EQ(backend_->drawnFrames(), 3);
}

TEST_F(SdlBackendPresentTest, AScreenCaptureAfterAnUndrawnFrameShowsThatFrame)
{
    DrawList frame;
    Fill(frame);
    backend_->Present(frame);
    // This second call draws nothing, so the capture must still get the picture of the first.
    backend_->Present(frame);
    const auto path = std::filesystem::temp_directory_path() / "ombrel-present-capture.png";
    ASSERT_TRUE(backend_->CaptureScreen(path.string()));
    const auto shot = LoadTexture(path.string());
    // Removed before the check, so that a picture that fails to load leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(shot);
    // Four bytes a pixel, row by row: the pixel (15, 15) lies just inside the quad's corner at
    // (10, 10). The clear colour has no red, so 255 can only come from what was drawn.
    const std::size_t red = (15 * static_cast<std::size_t>(shot->width) + 15) * 4;
    EXPECT_EQ(shot->rgba[red], 255) << "the quad";
    // The pixel (400, 700) is clear of every command. Its blue is 0.5 of 255, or 127.5, which may
    // be rounded either way.
    const std::size_t clear = (700 * static_cast<std::size_t>(shot->width) + 400) * 4;
    EXPECT_NEAR(shot->rgba[clear + 2], 128, 1) << "the clear colour";
}

}
}
