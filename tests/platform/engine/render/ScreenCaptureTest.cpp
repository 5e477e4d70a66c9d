/*
 * Checks when a requested screenshot is taken and how its outcome is reported. A request only
 * waits; the next engine step presents its frame, asks the backend for the capture and logs an
 * error if that fails. A callback given with the request hears the result one step later.
 */
#include "platform/engine/render/ScreenCapture.h"
#include "support/EngineTest.h"

#include <optional>

using namespace engine;

namespace {

// Notes each capture with the number of frames presented before it.
class CapturingBackend : public HeadlessBackend {
public:
    // One file name always fails, so a single test can see both outcomes side by side.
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
    // One frame is presented before the requests, so a count of 2 proves that the capture came
    // after the second frame and not before it.
    engine.Step(0.1);
    ScreenCapture::CaptureScreenshot("screenshot.png");
    ScreenCapture::CaptureScreenshot("unwritable.png");
    EXPECT_TRUE(backend.captures.empty());

    engine.Step(0.1);
    using Capture = std::pair<std::string, int>;
    EXPECT_EQ(backend.captures, (std::vector<Capture>{{"screenshot.png", 2}, {"unwritable.png", 2}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, LogType::Error);
    EXPECT_EQ(log.lines()[0].text, "Screen capture failed: unwritable.png");

    // A served request is gone, the failed one too: another frame captures nothing.
    engine.Step(0.1);
    EXPECT_EQ(backend.captures.size(), 2u);
}

TEST(ScreenCaptureTest, TheCallerLearnsTheOutcomeOnTheFrameAfterTheCapture)
{
    Debug::SetEcho(false);
    CapturingBackend backend;
    Engine engine(backend);
    std::vector<std::pair<std::string, bool>> told;
    const auto note = [&told](std::string path) {
        // The inner function keeps its own copy of the path, because the parameter is gone by the
        // time the callback runs.
        return [&told, path](bool written) { told.emplace_back(path, written); };
    };
    ScreenCapture::CaptureScreenshot("screenshot.png", note("screenshot.png"));
    ScreenCapture::CaptureScreenshot("unwritable.png", note("unwritable.png"));
    EXPECT_TRUE(told.empty());

    engine.Step(0.1);
    EXPECT_EQ(backend.captures.size(), 2u);
    EXPECT_TRUE(told.empty()); // never inside the frame that captured

    engine.Step(0.1);
    using Outcome = std::pair<std::string, bool>;
    EXPECT_EQ(told, (std::vector<Outcome>{{"screenshot.png", true}, {"unwritable.png", false}}));
}

TEST(ScreenCaptureTest, WithoutARendererTheHeadlessBackendReportsFailure)
{
    Debug::SetEcho(false);
    HeadlessBackend backend;
    Engine engine(backend);
    LogCapture log;
    // Empty until the callback runs, so a callback that never came cannot pass for a reported
    // failure.
    std::optional<bool> written;
    ScreenCapture::CaptureScreenshot("shot.png", [&written](bool ok) { written = ok; });
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(written, false);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Screen capture is not available without a renderer: shot.png"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Screen capture failed: shot.png"));
}
