/*
 * Gives SdlTextRenderer texts of 100,000 letters, words' letters or lines and checks that the area
 * it reports stays within largestBlockSide both ways. Each text goes through the order of a real
 * frame: StartFrame, then Bounds, then Draw of the same label. The renderer draws into a surface
 * in memory, and one renderer serves all the cases.
 */
#include "platform/backend/sdl/SdlTextRenderer.h"

#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/engine/system/Debug.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace engine {
namespace {

// The corners run bottom-left, bottom-right, top-right, top-left, with y down. The text starts at
// the box's upper left, so a long one runs on to the right and down.
DrawCommand Label(const std::string& text, float left, float top, float right, float bottom, float fontSize)
{
    DrawCommand label;
    label.kind = DrawCommand::Kind::Text;
    label.color = Color::white();
    label.corners[0] = {left, bottom};
    label.corners[1] = {right, bottom};
    label.corners[2] = {right, top};
    label.corners[3] = {left, top};
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::UpperLeft;
    return label;
}

// A count of zero gives an empty text.
std::string Repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// Texts of any length, rendered by SDL's software renderer into a picture in memory
// (the dummy video driver: no window).
class SdlTextRendererTest : public ::testing::Test {
protected:
    SdlTextRendererTest()
    {
        testing::UseHeadlessSdl();
        Debug::SetEcho(false);
    }
    ~SdlTextRendererTest() override { Debug::SetEcho(true); }
};

TEST_F(SdlTextRendererTest, ATextOfAnyLengthIsDrawnWithinTheLargestPicture)
{
    // These are destroyed in reverse order: the text renderer before the SDL renderer it uses,
    // that before its surface, and SDL last.
    const SdlLibrary sdl;
    const SdlSurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(target);
    const SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    SdlTextRenderer text(renderer.get());
    const int largest = SdlTextRenderer::largestBlockSide;

    // The cases reach the limit in different ways: by width where nothing can wrap, by height
    // where there are many lines, and by both at size 600. The two-byte letters make 200,000
    // bytes, so bytes and letters are not the same count.
    const struct {
        const char* what;
        std::string text;
        float width; // of the label's box: narrower than a letter, it does not wrap
        float fontSize;
    } cases[] = {
        {"100,000 unbroken letters in the log panel", std::string(100000, 'x'), 1000, 30},
        {"100,000 wide letters that do not wrap", std::string(100000, 'W'), 1, 30},
        {"100,000 wide letters at the largest size", std::string(100000, 'W'), 1000, 600},
        {"100,000 lines", Repeated("x\n", 100000), 1000, 30},
        {"100,000 short words that do not wrap", Repeated("word ", 20000), 1, 30},
        {"100,000 two-byte letters", Repeated("\xc3\xa9", 100000), 1000, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text.StartFrame(1080, 1920);
        const DrawCommand label = Label(c.text, 40, 40, 40 + c.width, 1900, c.fontSize);
        // An empty result would mean that there is nothing to draw, so it fails the test before
        // the size is read.
        const std::optional<SDL_FRect> bounds = text.Bounds(label);
        ASSERT_TRUE(bounds) << "the text is drawn, as far as it fits";
        EXPECT_GT(bounds->w, 0);
        EXPECT_GT(bounds->h, 0);
        EXPECT_LE(bounds->w, largest);
        EXPECT_LE(bounds->h, largest);
        text.Draw(label);
    }
}

}
}
