/*
 * Runs FileCrashReporter against real files in a temporary folder, with the wall clock fixed so
 * that whole lines can be compared. The tests follow a report from Log or RecordException to its
 * line in crash.log, through the move to crash.log.1, and into the cases where the file cannot be
 * opened or something else stands at its name. Warnings are read from a log capture, since the
 * reporter tells of its own trouble there. Further tests report from eight threads at once, and
 * the last one uses the default path in the data folder.
 */
#include "platform/services/crash/FileCrashReporter.h"

#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <vector>

using services::FileCrashReporter;

namespace {

// Reads the bytes as they are, and gives an empty string when the file cannot be opened, so a
// missing file shows up as a failed comparison in the caller.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// 2026-03-04T05:06:07Z
engine::WallClock::TimePoint SampleTime()
{
    return std::chrono::sys_days(std::chrono::year(2026) / 3 / 4) + std::chrono::hours(5) + std::chrono::minutes(6) +
        std::chrono::seconds(7);
}

// The order of the members matters: path is built from dir, so dir must be declared first. The
// clock has no offset from UTC and does not depend on when the test runs.
class FileCrashReporterTest : public ::testing::Test {
protected:
    TempDataDir dir;
    const std::filesystem::path path = dir.path() / "crash.log";
    ScopedWallClock clock{SampleTime(), std::chrono::seconds(0)};
    engine::LogCapture log;
};

}

TEST_F(FileCrashReporterTest, EachReportIsOneTimeStampedLine)
{
    FileCrashReporter reporter(path.string());
    reporter.RecordException("[SaveData] cannot write playerInfor.dat");
    reporter.Log("Firebase started");
    EXPECT_EQ(Read(path),
        "2026-03-04T05:06:07Z exception [SaveData] cannot write playerInfor.dat\n"
        "2026-03-04T05:06:07Z log Firebase started\n");
    // A report that is written leaves nothing in the engine's log; only failures are told there.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileCrashReporterTest, OutsideTextCannotMakeALineOfItsOwn)
{
    FileCrashReporter reporter(path.string());
    // The newline must come out as the two characters \n and the escape byte as \x1b. Left raw,
    // the text after the newline would read as a second report with its own time.
    reporter.Log("server said: ok\n2026-01-01T00:00:00Z exception forged \x1b[31mred");
    EXPECT_EQ(Read(path),
        "2026-03-04T05:06:07Z log server said: ok\\n2026-01-01T00:00:00Z exception forged \\x1b[31mred\n");
}

TEST_F(FileCrashReporterTest, PastOneMegabyteTheFileMovesToItsOlderCopy)
{
    FileCrashReporter reporter(path.string());
    // A line here is 25 characters of time and kind, 400 of message and a newline, 426 bytes. 2461
    // of them make 1048386 bytes and one more would pass 1048576, so the 2462nd report causes the
    // move and is the only line in the new file.
    const std::string message(400, 'x');
    int reports = 0;
    while (!std::filesystem::exists(dir.path() / "crash.log.1")) {
        reporter.Log(message);
        // Ends the test if the move never comes; without it the loop would run until the disk is
        // full.
        ASSERT_LT(++reports, 5000);
    }
    EXPECT_LE(std::filesystem::file_size(dir.path() / "crash.log.1"), 1024u * 1024u);
    // The older copy must be nearly full: it may fall short of the limit by no more than about one
    // line.
    EXPECT_GT(std::filesystem::file_size(dir.path() / "crash.log.1"), 1024u * 1024u - 500u);
    EXPECT_EQ(Read(path), "2026-03-04T05:06:07Z log " + message + "\n");
}

TEST_F(FileCrashReporterTest, AFileThatCannotBeWrittenIsLoggedOnceUntilItWorksAgain)
{
    // The folder is not made yet, so opening the file in it fails for the first two reports. They
    // are lost, not kept for later: once the folder exists the file holds "three" alone.
    const auto folder = dir.path() / "gone";
    FileCrashReporter reporter((folder / "crash.log").string());
    reporter.Log("one");
    reporter.Log("two");
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(log.lines()[0].text,
        "[Crash] cannot open " + (folder / "crash.log").string() + ": No such file or directory");
    std::filesystem::create_directory(folder);
    reporter.Log("three");
    EXPECT_EQ(Read(folder / "crash.log"), "2026-03-04T05:06:07Z log three\n");
    std::filesystem::remove_all(folder);
    // The success of "three" ended the first spell of failure, so this new failure earns a second
    // warning.
    reporter.Log("four");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

// What may stand at the file's name instead of a file.
struct OddCrashLog {
    const char* name;
    // A plain function pointer is enough, as the lambdas given below capture nothing. Makes the
    // odd thing at the first path; only the link uses the second.
    void (*make)(const std::filesystem::path& at, const std::filesystem::path& outside);
};

class FileCrashReporterOddThings : public FileCrashReporterTest, public ::testing::WithParamInterface<OddCrashLog> {};

TEST_P(FileCrashReporterOddThings, AreKeptAsideWithOneWarningAndANewFileStarted)
{
    // A second temporary folder, so the link leads out of the one the reporter writes in, and its
    // target can be checked for changes afterwards.
    TempDataDir elsewhere;
    const auto outside = elsewhere.path() / "target";
    std::ofstream(outside) << "not ours\n";
    GetParam().make(path, outside);

    FileCrashReporter reporter(path.string());
    reporter.Log("first");
    // The first report has already put a regular file in place, so this one must add its line
    // without another warning.
    reporter.Log("second");
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(log.lines()[0].text.rfind("[Crash] " + path.string() + " is ", 0), 0u) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(": moved it to " + path.string() + ".corrupt-"), std::string::npos)
        << log.lines()[0].text;
    // symlink_status does not follow links, so a link still standing at the name would fail here
    // even if it led to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_EQ(Read(path), "2026-03-04T05:06:07Z log first\n2026-03-04T05:06:07Z log second\n");
    EXPECT_EQ(Read(outside), "not ours\n") << "nothing is written through a link";
}

// Each kind would go wrong in its own way if simply opened: a directory cannot be written, a fifo
// without a reader blocks a writer, and a link sends the text elsewhere. The last argument puts
// the kind's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Kinds, FileCrashReporterOddThings,
    ::testing::Values(OddCrashLog{"Directory", [](const auto& at, const auto&) { std::filesystem::create_directory(at); }},
        OddCrashLog{"Fifo", [](const auto& at, const auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        OddCrashLog{"LinkOutside",
            [](const auto& at, const auto& outside) { std::filesystem::create_symlink(outside, at); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The game reports from its workers as well as from the frame thread.
class FileCrashReporterThreads : public FileCrashReporterTest {
protected:
    static constexpr int threads = 8;
    // Gives 8 * 350 = 2800 reports of 430 to 432 bytes, about 1.2 MB: enough for one move, too
    // little for a second. The test that counts reports reads just one older copy, so keep the
    // total under 2 MB when changing these numbers.
    static constexpr int reportsEach = 350;
    // Long enough that the reports pass 1 MB and the file moves to its older copy
    // once, while the threads go on.
    static constexpr std::size_t tail = 400;

    // Each thread logs "<thread> <report>" and a long tail, all at once.
    static void ReportFromEveryThread(FileCrashReporter& reporter)
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&reporter, t] {
                for (int i = 0; i < reportsEach; ++i)
                    reporter.Log(std::to_string(t) + " " + std::to_string(i) + " " + std::string(tail, 'x'));
            });
        // All workers are joined before returning, since they hold a reference to the caller's
        // reporter.
        for (std::thread& worker : workers)
            worker.join();
    }
};

TEST_F(FileCrashReporterThreads, EveryReportIsAWholeLineAndNoneIsLostToTheMove)
{
    FileCrashReporter reporter(path.string());
    ReportFromEveryThread(reporter);

    ASSERT_TRUE(std::filesystem::exists(path.string() + ".1"));
    // The older copy comes first, so the joined text has the reports in the order they were
    // written.
    std::istringstream lines(Read(path.string() + ".1") + Read(path));
    const std::string prefix = "2026-03-04T05:06:07Z log ";
    const std::string end = " " + std::string(tail, 'x');
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line.substr(0, 60);
        ASSERT_GT(line.size(), prefix.size() + end.size());
        ASSERT_EQ(line.substr(line.size() - end.size()), end) << line.substr(0, 60);
        // What is left between prefix and tail is "<thread> <report>", such as "3 120", which is
        // different for every report. A lost report therefore makes the set smaller than 2800.
        seen.insert(line.substr(prefix.size(), line.size() - prefix.size() - end.size()));
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(threads * reportsEach));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileCrashReporterThreads, AFileThatCannotBeWrittenIsLoggedOnceWhateverThreadFindsIt)
{
    // The folder is never made, so all 2800 reports fail, and the threads must agree on who gives
    // the one warning.
    FileCrashReporter reporter((dir.path() / "gone" / "crash.log").string());
    ReportFromEveryThread(reporter);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

class FileCrashReporterInTheGame : public EngineTest {};

TEST_F(FileCrashReporterInTheGame, WritesCrashLogInTheDataFolder)
{
    FileCrashReporter reporter;
    reporter.RecordException("boom");
    // The clock is not fixed in this fixture, so the test looks for the end of the line and leaves
    // the time out.
    EXPECT_NE(Read(dataDir / "crash.log").find(" exception boom\n"), std::string::npos);
}
