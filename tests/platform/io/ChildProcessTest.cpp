/*
 * Runs real programs through io::ChildProcess and checks how each run is reported: its kind of
 * ending, status and captured output. Tests that need a finished run go through Finish, which
 * starts the program and waits for it, while those about starting, destroying or waiting twice
 * handle the child directly. Scripts run under sh and sleep for 20 seconds where a limit or the
 * handle's end should cut them short, so a kill that fails shows up as a slow test.
 */
#include "platform/io/ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Kind = io::ChildProcess::Ending::Kind;

std::vector<std::string> Shell(const std::string& script) { return {"sh", "-c", script}; }

// A failed start is recorded without ending the test, and the default Ending returned lets the
// caller's own checks run on.
io::ChildProcess::Ending Finish(const std::vector<std::string>& arguments, io::ChildProcess::Options options)
{
    io::Result<io::ChildProcess> started = io::ChildProcess::Start(arguments, options);
    EXPECT_TRUE(started) << started.ErrorText();
    return started ? started->Wait() : io::ChildProcess::Ending{};
}

TEST(ChildProcess, EachWayARunEndsIsTold)
{
    struct Case {
        const char* what;
        std::string script;
        io::ChildProcess::Options options;
        Kind kind;
        int status;
        std::string output;
    };
    // Status is the exit code for Exited, the signal number for Signalled and 0 for OverLimit. The
    // endless printer has no time limit, so only the output cap can end it; the script that closes
    // its output shows that end of output is not taken for the end of the program.
    const Case cases[] = {
        {"prints and succeeds", "printf 'one\\ntwo'", {true, std::nullopt}, Kind::Exited, 0, "one\ntwo"},
        {"fails with a status", "echo half; exit 3", {true, std::nullopt}, Kind::Exited, 3, "half\n"},
        {"is ended by a signal", "kill -TERM $$", {}, Kind::Signalled, SIGTERM, ""},
        {"runs over its time", "sleep 20", {true, 200ms}, Kind::OverLimit, 0, ""},
        {"runs over its time, output not read", "sleep 20", {false, 200ms}, Kind::OverLimit, 0, ""},
        {"closes its output and runs on", "exec >&-; sleep 20", {true, 200ms}, Kind::OverLimit, 0, ""},
        {"prints without end", "while :; do echo xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx; done", {true, std::nullopt},
            Kind::OverLimit, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto began = std::chrono::steady_clock::now();
        const io::ChildProcess::Ending ending = Finish(Shell(c.script), c.options);
        EXPECT_LT(std::chrono::steady_clock::now() - began, 10s) << "a program over its limit is killed";
        EXPECT_EQ(ending.kind, c.kind);
        EXPECT_EQ(ending.status, c.status);
        // How much was read before a limit struck depends on timing, so only its size is checked,
        // below.
        if (c.kind != Kind::OverLimit) {
            EXPECT_EQ(ending.output, c.output);
        }
        EXPECT_LE(ending.output.size(), io::ChildProcess::maxOutput + 4096);
    }
}

// The failure comes from Start itself, not as an exit status from Wait. An empty argument list
// names no program and is refused too.
TEST(ChildProcess, AProgramThatIsNotThereDoesNotStart)
{
    const io::Result<io::ChildProcess> started = io::ChildProcess::Start({"ombrel-no-such-program", "x"});
    ASSERT_FALSE(started);
    EXPECT_EQ(started.ErrorText(), "ombrel-no-such-program cannot be started: No such file or directory");
    EXPECT_FALSE(io::ChildProcess::Start({}));
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAreWithNoShell)
{
    // A shell would expand the substitutions and split at the semicolon; printf with %s adds no
    // line break, so the output must match exactly.
    const std::string tricky = "$(echo no) `echo no`; echo no | cat > /dev/null & '\"";
    const io::ChildProcess::Ending ending = Finish({"printf", "%s", tricky}, {true, std::nullopt});
    EXPECT_TRUE(ending.Succeeded());
    EXPECT_EQ(ending.output, tricky);
}

TEST(ChildProcess, ReadGivesTheOutputOfASuccessfulRunOnly)
{
    EXPECT_EQ(io::ChildProcess::Read(Shell("echo /home/me/Pictures"), 2000ms), "/home/me/Pictures\n");
    EXPECT_EQ(io::ChildProcess::Read(Shell("echo half; exit 1"), 2000ms), std::nullopt);
    EXPECT_EQ(io::ChildProcess::Read(Shell("sleep 20"), 100ms), std::nullopt);
    EXPECT_EQ(io::ChildProcess::Read({"ombrel-no-such-program"}, 100ms), std::nullopt);
}

TEST(ChildProcess, TheProgramGetsNoneOfTheGamesDescriptors)
{
    // A descriptor the game left open to children, as a lock file without close-on-exec.
    const int kept = open("/dev/null", O_RDONLY);
    // 0 to 2 are the standard streams, which a child may rightly have open, so a lower number
    // would prove nothing.
    ASSERT_GE(kept, 3);
    const std::string fd = std::to_string(kept);
    const io::ChildProcess::Ending ending = Finish(
        Shell("if [ -e /proc/self/fd/" + fd + " ]; then echo open; else echo closed; fi"), {true, std::nullopt});
    // Closed only after the run, so that it was open when the child started.
    close(kept);
    EXPECT_EQ(ending.output, "closed\n");
}

TEST(ChildProcess, OneNeverWaitedForIsKilledAndReapedWithItsHandle)
{
    const auto began = std::chrono::steady_clock::now();
    {
        io::Result<io::ChildProcess> started = io::ChildProcess::Start(Shell("sleep 20"));
        ASSERT_TRUE(started);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, 10s);
    int status = 0;
    // With WNOHANG a running child would give 0 and a zombie its pid; -1 with ECHILD means none is
    // left, which also needs earlier tests to have reaped theirs.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "no child is left, not even a zombie";
    EXPECT_EQ(errno, ECHILD);
}

TEST(ChildProcess, ASecondWaitIsRefused)
{
    io::Result<io::ChildProcess> started = io::ChildProcess::Start(Shell("exit 0"));
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->Wait().Succeeded());
    // The first Wait has already collected the status, so there is nothing left to wait for.
    EXPECT_EQ(started->Wait().kind, Kind::Unwaitable);
}

}
