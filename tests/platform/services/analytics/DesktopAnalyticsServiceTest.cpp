/*
 * Checks the desktop analytics service inside a running engine: events logged through its
 * different forms end up in the data folder's log, and batches carry the instance id kept in
 * PlayerPrefs. A worker does the writing, so each test calls WaitIdle before reading results.
 * Problems the worker meets reach the engine's log when a frame runs, which is why those tests
 * also step a frame. The last two tests need no engine.
 */
#include "platform/services/analytics/DesktopAnalyticsService.h"

#include "platform/engine/system/PlayerPrefs.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <vector>

using services::DesktopAnalyticsService;

namespace {

class DesktopAnalyticsServiceThreads : public EngineTest {
protected:
    std::vector<nlohmann::json> Lines() const
    {
        std::ifstream in(dataDir / "analytics.jsonl");
        std::vector<nlohmann::json> lines;
        // A line that is not JSON makes parse throw, which fails the test, so each reading also
        // checks that the lines are well formed.
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // The service's own lines of that level.
    std::vector<std::string> AnalyticsLines(engine::LogType type) const
    {
        std::vector<std::string> lines;
        for (const auto& line : log.lines())
            if (line.type == type && line.text.starts_with("[Analytics] "))
                lines.push_back(line.text);
        return lines;
    }

    // 2026-03-04T05:06:07Z
    ScopedWallClock clock{std::chrono::sys_days(std::chrono::year(2026) / 3 / 4) + std::chrono::hours(5) +
            std::chrono::minutes(6) + std::chrono::seconds(7),
        std::chrono::seconds(0)};
};

TEST_F(DesktopAnalyticsServiceThreads, EveryFormBecomesALineOfTheDataFolderLog)
{
    DesktopAnalyticsService service;
    service.LogEvent("home_click_play");
    service.LogEvent("setting_click_reset", "step_score", std::int64_t{42});
    service.LogEvent("speed", "value", 0.25);
    service.LogEvent(services::AnalyticsService::screenViewEvent,
        {{services::AnalyticsService::screenNameParameter, std::string("Play")},
            {services::AnalyticsService::screenClassParameter, std::string("PlayActivity")}});
    service.WaitIdle();

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines)
        EXPECT_EQ(line["time"], "2026-03-04T05:06:07.000Z");
    EXPECT_EQ(lines[0]["name"], "home_click_play");
    EXPECT_EQ(lines[0]["params"], nlohmann::json::object());
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"step_score", 42}}));
    EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"value", 0.25}}));
    EXPECT_EQ(lines[3]["name"], "screen_view");
    EXPECT_EQ(lines[3]["params"], (nlohmann::json{{"screen_name", "Play"}, {"screen_class", "PlayActivity"}}));
    // Normal logging must leave the engine's log silent, with no warnings or notices.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(DesktopAnalyticsServiceThreads, ALogThatCannotBeWrittenIsReportedOnceOnTheFrameThread)
{
    // A file where the data folder should be: nothing can be made in it.
    std::filesystem::remove_all(dataDir);
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // service starts.
    std::ofstream(dataDir) << "not a folder\n";
    DesktopAnalyticsService service;
    for (int i = 0; i < 5; ++i)
        service.LogEvent("home_click_music");
    service.WaitIdle();
    // The failure has already happened, but its report waits for the next frame to be put in the
    // engine's log.
    EXPECT_EQ(AnalyticsLines(engine::LogType::Error).size(), 0u) << "the worker does not log itself";
    Frames(1);
    EXPECT_EQ(AnalyticsLines(engine::LogType::Error),
        (std::vector<std::string>{
            "[Analytics] cannot open " + (dataDir / "analytics.jsonl").string() + ": Not a directory"}));
    // The log is still failing, so this sixth failure belongs to the same run of failures and must
    // not add a second line.
    service.LogEvent("home_click_music");
    service.WaitIdle();
    Frames(1);
    EXPECT_EQ(AnalyticsLines(engine::LogType::Error).size(), 1u);
}

// What may stand at the log's name instead of a file.
struct OddLog {
    const char* name;
    void (*make)(const std::filesystem::path& at);
};

class DesktopAnalyticsServiceOddLogThreads : public DesktopAnalyticsServiceThreads,
                                             public ::testing::WithParamInterface<OddLog> {};

TEST_P(DesktopAnalyticsServiceOddLogThreads, IsKeptAsideWithOneWarningAndTheEventsGoToANewFile)
{
    const auto path = dataDir / "analytics.jsonl";
    GetParam().make(path);
    {
        DesktopAnalyticsService service;
        service.LogEvent("home_click_play");
        service.LogEvent("home_click_music");
        service.WaitIdle();
        Frames(1);
    } // the service ends: nothing at the name may hold it
    const auto warnings = AnalyticsLines(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Comparing rfind from position 0 with 0 tests for a prefix. The text after "is" depends on
    // what stood at the name, so the start and the move are checked and the part between them is
    // left open.
    EXPECT_EQ(warnings[0].rfind("[Analytics] " + path.string() + " is ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find(": moved it to " + path.string() + ".corrupt-"), std::string::npos) << warnings[0];
    EXPECT_TRUE(AnalyticsLines(engine::LogType::Error).empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    const auto lines = Lines();
    // Both events must be there, including the first, which met the odd entry.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "home_click_music");
}

// Each kind would do harm in its own way if it were opened as it stands: a directory can't be
// written, a FIFO can block, and a link would lead the events to a file outside the data folder.
INSTANTIATE_TEST_SUITE_P(Kinds, DesktopAnalyticsServiceOddLogThreads,
    ::testing::Values(OddLog{"Directory", [](const auto& at) { std::filesystem::create_directory(at); }},
        OddLog{"Fifo", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        OddLog{"Link", [](const auto& at) { std::filesystem::create_symlink("/etc/hostname", at); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopAnalyticsServiceThreads, BatchesCarryTheKeptInstanceId)
{
    std::mutex mutex;
    std::vector<std::string> bodies;
    // Declared after the mutex and the bodies that the sender refers to, so the service and its
    // worker end before they do.
    DesktopAnalyticsService service;
    service.SetBatchSender([&](const std::string& body) {
        const std::lock_guard lock(mutex);
        bodies.push_back(body);
        return true;
    });
    service.LogEvent("home_click_rate");
    // One event doesn't fill a batch, so without this flush nothing would be posted.
    service.Flush();
    service.WaitIdle();
    // Being declared last, the lock is released before the service is destroyed, so a post made
    // while it ends could not deadlock on the mutex.
    const std::lock_guard lock(mutex);
    ASSERT_EQ(bodies.size(), 1u);
    const auto body = nlohmann::json::parse(bodies[0]);
    EXPECT_EQ(body["app_instance_id"], engine::PlayerPrefs::GetString("analyticsInstanceId"));
    EXPECT_EQ(body["events"][0]["name"], "home_click_rate");
}

// A plain TEST without the engine fixture. It asserts nothing: it passes if the calls neither
// crash nor hang, so WaitIdle has to return even though there is no data folder to write to.
TEST(DesktopAnalyticsService, WithNoEngineEventsAreDroppedQuietly)
{
    DesktopAnalyticsService service;
    service.LogEvent("home_click_play");
    service.Flush();
    service.WaitIdle();
}

TEST(DesktopAnalyticsService, IsTheDesktopImplementation)
{
    // The cast gives null for another type. The returned owner lives until the end of the
    // statement, so the pointer is still valid when compared.
    EXPECT_NE(dynamic_cast<DesktopAnalyticsService*>(services::AnalyticsService::CreateDesktop().get()), nullptr);
}

}
