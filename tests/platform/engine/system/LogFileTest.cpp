/*
 * Checks the log file that Debug writes beside its captures: each message becomes one line with a
 * UTC time, a level tag unless it is a plain log, and the text. The fixture fixes the wall clock
 * and points the file into a temporary folder, so the tests can compare whole lines. The log file,
 * clock and echo are global, so the fixture's destructor resets them for the next test.
 */
#include "platform/engine/system/Debug.h"
#include "platform/engine/time/WallClock.h"
#include "support/TempDataDir.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

using engine::Debug;
using engine::LogCapture;
using engine::LogTopic;
using engine::LogType;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest()
    {
        Debug::SetEcho(false);
        // 2027-01-04 20:57:18 UTC.
        engine::WallClock::SetFixed(std::chrono::system_clock::time_point(std::chrono::seconds(1799096238)),
            std::chrono::seconds(0));
        Debug::SetLogFile(path.string());
    }
    ~LogFileTest() override
    {
        // This runs before the members are destroyed, so the log has let go of the file by the
        // time data goes.
        Debug::SetLogFile("");
        engine::WallClock::Reset();
        Debug::SetEcho(true);
    }
    std::string Contents() const
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempDataDir data;
    // Initialised from data, so it must stay declared after it.
    std::filesystem::path path = data.path() / "ombrel.log";
};

TEST_F(LogFileTest, EveryLineGoesInAtItsLevelWithItsTimeAndOneLineEach)
{
    LogCapture log;
    Debug::Log("[SaveData] Done: 40");
    Debug::LogPhoneService(LogType::Warning, "Config for Android");
    Debug::LogPhoneService(LogType::Error, "string.IsNullOrEmpty(appId)");
    // The line break is written as a backslash and an n, which keeps one message on one line of
    // the file.
    Debug::LogError("two\nlines");
    EXPECT_EQ(Contents(),
        "2027-01-04T20:57:18Z [SaveData] Done: 40\n"
        "2027-01-04T20:57:18Z [warning] Config for Android\n"
        "2027-01-04T20:57:18Z [error] string.IsNullOrEmpty(appId)\n"
        "2027-01-04T20:57:18Z [error] two\\nlines\n");
    // The capture the tests read has them all, at their level, marked by topic.
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Config for Android"));
    EXPECT_TRUE(log.Contains(LogType::Error, "string.IsNullOrEmpty(appId)"));
    EXPECT_EQ(log.lines()[1].topic, LogTopic::PhoneService);
    EXPECT_EQ(log.lines()[3].topic, LogTopic::Game);
}

TEST_F(LogFileTest, NoFileOnceItIsUnset)
{
    Debug::SetLogFile("");
    Debug::Log("nowhere");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Lines from several threads all go in, each whole on a line of its own.
using LogFileThreads = LogFileTest;

TEST_F(LogFileThreads, LinesFromSeveralWritersAreAllKeptWhole)
{
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([w] {
            for (int i = 0; i < 100; ++i)
                Debug::LogWarning("writer " + std::to_string(w) + " line " + std::to_string(i));
        });
    for (std::thread& writer : writers)
        writer.join();
    std::istringstream lines(Contents());
    int count = 0;
    // Starting at position 0 makes rfind a test for the prefix; the total must come to 4 x 100
    // lines.
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_EQ(line.rfind("2027-01-04T20:57:18Z [warning] writer ", 0), 0u) << line;
    EXPECT_EQ(count, 400);
}

}
