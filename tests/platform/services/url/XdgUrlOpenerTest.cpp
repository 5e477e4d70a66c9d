/*
 * Starts a real child process for each URL that is not refused and checks what comes back to the
 * frame thread. Start tells at once whether the handler was launched, while the outcome is
 * delivered through the engine's dispatcher on a later frame, so the tests must run frames to
 * receive it. The fixture's script plays the handler and leaves files in the data folder as
 * evidence of how it was called. Open is the game's own entry: it looks xdg-open up on PATH and
 * turns a failure into a logged warning. The last test ends the engine before the handler is done.
 */
#include "platform/services/url/XdgUrlOpener.h"

#include "support/EngineTest.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

using services::UrlOpenResult;
using services::XdgUrlOpener;

namespace {

// A stand-in for xdg-open in the test's folder: it records its arguments, fails
// for URLs holding "fail", and for URLs holding "wait" waits until the test opens
// its gate (giving up with status 9 after ten seconds).
class XdgUrlOpenerThreads : public EngineTest {
protected:
    XdgUrlOpenerThreads()
    {
        const std::string dir = dataDir.string();
        // The arguments are recorded before the URL is examined, so a run that fails or waits
        // leaves its record too. The first line is the argument count and the second the URL.
        std::ofstream(handler) << "#!/bin/sh\n"
                               << "printf '%s\\n' \"$#\" \"$1\" > '" << dir << "/args'\n"
                               << "case \"$1\" in\n"
                               << "  *fail*) exit 3 ;;\n"
                               << "  *wait*) i=0; while [ ! -e '" << dir << "/gate' ]; do\n"
                               << "      i=$((i+1)); [ $i -gt 200 ] && exit 9; sleep 0.05; done ;;\n"
                               << "esac\n"
                               << "exit 0\n";
        std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    }

    // Runs frames until the outcome has arrived (or ten seconds have passed).
    void FramesUntil(const std::optional<UrlOpenResult>& outcome)
    {
        // The steady clock keeps the limit right even if the system time is changed meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!outcome && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::string Recorded() const
    {
        std::ifstream file(dataDir / "args");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    XdgUrlOpener::Completion Into(std::optional<UrlOpenResult>& outcome)
    {
        // The outcome is captured by reference, so the caller's variable has to stay alive until
        // the completion has run or can no longer run.
        return [&outcome](const UrlOpenResult& result) { outcome = result; };
    }

    // Declared before the opener, whose initializer reads it: members are initialized in the order
    // of declaration. Only the path is needed at that point; the constructor's body writes the
    // script afterwards.
    const std::filesystem::path handler = dataDir / "fake-xdg-open";
    const XdgUrlOpener opener{engine.dispatcher(), handler.string()};
};

TEST_F(XdgUrlOpenerThreads, TheFrameGoesOnWhileTheHandlerRuns)
{
    std::optional<UrlOpenResult> outcome;
    ASSERT_TRUE(opener.Start("https://example.invalid/wait", Into(outcome)));
    Frames(10);
    EXPECT_FALSE(outcome); // the handler is still waiting for its gate

    // The script only tests that this file exists; its content does not matter. It looks every
    // 0.05 seconds, so it ends soon after this.
    std::ofstream(dataDir / "gate") << "open";
    FramesUntil(outcome);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->opened) << outcome->error;
    EXPECT_EQ(outcome->exitStatus, 0);
    EXPECT_EQ(outcome->url, "https://example.invalid/wait");
}

TEST_F(XdgUrlOpenerThreads, TheUrlReachesTheHandlerAsOneArgumentWithoutAShell)
{
    // A shell would split this at the space and the semicolon, run touch and substitute the output
    // of id. Passed directly, it stays one argument, so the record reads 1 and then the unchanged
    // URL.
    const std::string url = "https://example.invalid/a b;touch x$(id)`id`";
    std::optional<UrlOpenResult> outcome;
    ASSERT_TRUE(opener.Start(url, Into(outcome)));
    FramesUntil(outcome);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->opened) << outcome->error;
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    // A shell would have created this file in the working directory, which the handler inherits.
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(XdgUrlOpenerThreads, FailuresArriveOnALaterFrameWithTheirReason)
{
    const struct {
        std::string program;
        std::string url;
        bool started;
        // -1 where no handler ran, so it cannot be mistaken for a status that a program returned.
        int exitStatus;
        std::string error;
    } cases[] = {
        {handler.string(), "mailto:fail@example.invalid", true, 3, "the handler exited with status 3"},
        {(dataDir / "missing").string(), "https://example.invalid/", false, -1,
            "cannot be started: No such file or directory"},
        {handler.string(), "--help", false, -1, "refused: a URL may not be empty or begin with '-'"},
        {handler.string(), "-x", false, -1, "refused"},
        {handler.string(), "", false, -1, "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Without this, the record of an earlier case would make a refused URL look as if it had
        // reached the handler.
        std::filesystem::remove(dataDir / "args");
        std::optional<UrlOpenResult> outcome;
        // The opener is a temporary and is gone at the end of this statement, so the delivery of
        // the outcome may not depend on it still existing.
        EXPECT_EQ(XdgUrlOpener(engine.dispatcher(), c.program).Start(c.url, Into(outcome)), c.started);
        EXPECT_FALSE(outcome); // never inside the call
        FramesUntil(outcome);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->opened);
        EXPECT_EQ(outcome->exitStatus, c.exitStatus);
        EXPECT_NE(outcome->error.find(c.error), std::string::npos) << outcome->error;
        // A refused URL never reaches the handler.
        EXPECT_EQ(std::filesystem::exists(dataDir / "args"), c.started);
    }
}

TEST_F(XdgUrlOpenerThreads, TheGamesHandlerTellsOpenedOnlyOnceTheHandlerSucceeded)
{
    // Open goes through xdg-open on PATH: the stand-in there, or nothing at all.
    const std::filesystem::path bin = dataDir / "bin";
    std::filesystem::create_directories(bin);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const struct {
        const char* url;
        bool present;
        bool opened;
        // The text expected in the log, empty for success. Control characters in the URL are
        // escaped there: the escape byte becomes \x1b and the line break \n, so a URL cannot
        // colour the log or forge a line in it.
        std::string warning;
    } cases[] = {
        {"https://example.invalid/", true, true, ""},
        {"mailto:fail@example.invalid", true, false,
            "[OpenURL] No application opened mailto:fail@example.invalid: the handler exited with status 3"},
        {"https://example.invalid/", false, false,
            "[OpenURL] No application opened https://example.invalid/: xdg-open cannot be started: No such file or directory"},
        {"-help", true, false, "[OpenURL] No application opened -help: refused: a URL may not be empty or begin with '-'"},
        {"https://example.invalid/\x1b[31m\nfail", true, false,
            "[OpenURL] No application opened https://example.invalid/\\x1b[31m\\nfail: the handler exited with status 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        log.Clear();
        // copy_file refuses to overwrite an existing file, and the case without a handler needs
        // the folder to be empty.
        std::filesystem::remove(bin / "xdg-open");
        if (c.present)
            std::filesystem::copy_file(handler, bin / "xdg-open");
        ::setenv("PATH", bin.c_str(), 1);
        // PATH holds only the test's folder during the call, so an xdg-open installed on the
        // machine cannot be found. The script manages with that, as these URLs never reach its
        // sleep.
        std::optional<bool> told;
        XdgUrlOpener::Open(c.url, [&told](bool opened) { told = opened; });
        ::setenv("PATH", oldPath.c_str(), 1);
        EXPECT_FALSE(told) << "never inside the call";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!told && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(told);
        EXPECT_EQ(*told, c.opened);
        if (c.warning.empty())
            EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
        else
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.warning))
                << (log.lines().empty() ? "" : log.lines().back().text);
    }
}

// Uses no fixture, because the engine has to end in the middle of the test.
TEST(XdgUrlOpenerEndThreads, AnOutcomeAfterTheEngineEndedIsDropped)
{
    engine::Debug::SetEcho(false);
    const TempDataDir dir;
    const auto script = dir.path() / "slow-open";
    std::ofstream(script) << "#!/bin/sh\nsleep 0.2\ntouch '" << (dir.path() / "done").string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Shared with the callback, so the flag stays valid however long the callback is kept.
    auto called = std::make_shared<bool>(false);
    {
        // The backend is declared first and therefore outlives the engine that uses it.
        engine::HeadlessBackend backend;
        engine::Engine engine(backend);
        ASSERT_TRUE(XdgUrlOpener(engine.dispatcher(), script.string())
                        .Start("https://example.invalid/", [called](const UrlOpenResult&) { *called = true; }));
    }
    // The script sleeps for 0.2 seconds and then creates this file, so its appearance shows that
    // the handler is about to end, well after the engine did.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(dir.path() / "done") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The waiting thread now posts to an engine that has ended; give it a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(*called);
}

}
