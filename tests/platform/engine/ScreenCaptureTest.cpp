/*
 * Checks that screen captures wait for a presented frame. Requests queue until the next Step,
 * which hands each path to the backend; a false return becomes one error in the log.
 */
#include "platform/engine/ScreenCapture.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Notes each capture with the number of frames presented before it.
class CapturingBackend : public HeadlessBackend {
public:
    bool CaptureScreen(const std::string& path) override
    {
        captures.emplace_back(path, presentedFrames());
        return path != "unwritable.png";
    }
    std::vector<std::pair<std::string, int>> captures;
};

}

TEST(ScreenCaptureTest, CapturesAfterTheFrameIsPresentedAndLogsFailures)
{
    Debug::SetEcho(false);
    CapturingBackend backend;
    Engine engine(backend);
    LogCapture log;
    engine.Step(0.1);
    ScreenCapture::CaptureScreenshot("screenshot.png");
    ScreenCapture::CaptureScreenshot("unwritable.png");
    EXPECT_TRUE(backend.captures.empty());

    engine.Step(0.1);
    using Capture = std::pair<std::string, int>;
    // Two Steps have presented two frames, so a count of 2 shows that both captures came after the
    // second presentation.
    EXPECT_EQ(backend.captures, (std::vector<Capture>{{"screenshot.png", 2}, {"unwritable.png", 2}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, LogType::Error);
    EXPECT_EQ(log.lines()[0].text, "Screen capture failed: unwritable.png");

    engine.Step(0.1);
    // Neither request is repeated in a later frame, not even the failed one.
    EXPECT_EQ(backend.captures.size(), 2u);
}
