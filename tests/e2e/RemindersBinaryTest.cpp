#include "platform/services/notifications/StandInNotifySend.h"
#include "support/TempDataDir.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct GameRun {
    // Kept at -1 for a run that did not exit normally; the tests accept only 0.
    int status = -1;
    std::string err;
};

// The game binary, headless for a few frames in its own data folder, with the
// given PATH (the stand-in notify-send's, or one without any).
class RemindersBinary : public ::testing::Test {
protected:
    // Waits for the game to end before reading stderr.txt. The redirection truncates that file at
    // each call, so err holds the lines of this run alone. An empty path leaves PATH as inherited.
    GameRun Game(const std::string& arguments, const std::string& path = "")
    {
        const auto errFile = data.path() / "stderr.txt";
        // The single quotes keep paths with spaces whole. XDG_CONFIG_HOME names a folder the tests
        // do not create, which keeps the user's own configuration out of the run.
        const std::string command = "XDG_CONFIG_HOME='" + (data.path() / "no-config").string() + "' " +
            (path.empty() ? "" : "PATH='" + path + "' ") + "'" OMBREL_GAME_BINARY "' --headless --verbose --frames 5 " +
            "--data-dir '" + dataDir.string() + "' " + arguments + " >/dev/null 2>'" + errFile.string() + "'";
        GameRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errFile);
        run.err.assign(std::istreambuf_iterator<char>(err), {});
        return run;
    }

    // Throws when the file is missing or is not JSON, which fails the calling test.
    nlohmann::json Schedule() const
    {
        std::ifstream file(dataDir / "notifications.json");
        return nlohmann::json::parse(file);
    }

    int StoredId() const
    {
        std::ifstream file(dataDir / "prefs.json");
        return nlohmann::json::parse(file)["ints"].value("notificationIdOneDay", -1);
    }

    static long long NowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    void WriteOverdueReminder() const
    {
        std::filesystem::create_directories(dataDir);
        // The extra braces make notifications an array of one object. Its time lies 60,000 ms
        // back, so it is a minute overdue when the game starts.
        const nlohmann::json schedule = {{"lastId", 5},
            {"notifications",
                {{{"id", 5}, {"title", "Relax time!"}, {"body", "Let's play!"}, {"group", "reminder_channel1"},
                    {"deliveryTimeMs", NowMs() - 60'000}, {"reschedule", true}}}}};
        std::ofstream(dataDir / "notifications.json") << schedule.dump();
    }

    TempDataDir data;
    // Declared after data, which it is built from. A subfolder keeps stderr.txt and the like out
    // of the folder the game uses.
    const std::filesystem::path dataDir = data.path() / "data";
};

}

TEST_F(RemindersBinary, EachStartKeepsOneReminderADayAheadAndOpeningFromItDismissesIt)
{
    const long long before = NowMs();
    const GameRun fresh = Game("");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    // Both lines are in one search string, so nothing may be logged between them.
    EXPECT_NE(fresh.err.find("Not open game from notification!\nSetup new notification: Id 1\n"), std::string::npos)
        << fresh.err;
    nlohmann::json schedule = Schedule();
    ASSERT_EQ(schedule["notifications"].size(), 1u);
    const nlohmann::json& reminder = schedule["notifications"][0];
    EXPECT_EQ(reminder["title"], "Relax time!");
    EXPECT_EQ(reminder["body"], "Let's play!");
    EXPECT_EQ(reminder["group"], "reminder_channel1");
    // A day is 24 * 60 * 60 * 1000 = 86,400,000 ms. The moment of scheduling lies between before
    // and the present, so these two bounds enclose the delivery time without knowing it exactly.
    EXPECT_GE(reminder["deliveryTimeMs"].get<long long>(), before + 86'400'000);
    EXPECT_LE(reminder["deliveryTimeMs"].get<long long>(), NowMs() + 86'400'000);
    EXPECT_EQ(StoredId(), 1);

    // The player taps reminder 1: it is dismissed, not cancelled, and the next one takes its place.
    const GameRun opened = Game("--opened-from-notification 1");
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_NE(opened.err.find("Open game from Last Notification 1\nSetup new notification: Id 2\n"), std::string::npos)
        << opened.err;
    EXPECT_EQ(opened.err.find("Cancel Last Notification"), std::string::npos) << opened.err;
    schedule = Schedule();
    ASSERT_EQ(schedule["notifications"].size(), 1u);
    EXPECT_EQ(schedule["notifications"][0]["id"], 2);
    EXPECT_EQ(StoredId(), 2);

    // An ordinary start cancels the pending reminder and schedules a new one.
    const GameRun again = Game("");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("[OnInitialized] Cancel Last Notification 2\nSetup new notification: Id 3\n"),
        std::string::npos)
        << again.err;
    schedule = Schedule();
    ASSERT_EQ(schedule["notifications"].size(), 1u);
    EXPECT_EQ(schedule["notifications"][0]["id"], 3);
    EXPECT_EQ(StoredId(), 3);
}

TEST_F(RemindersBinary, ABrokenScheduleIsKeptAsideAndTheGameRunsOn)
{
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "notifications.json") << "{\"notifications\": [ not json";
    const GameRun run = Game("");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("[error] [Notifications] The schedule " + (dataDir / "notifications.json").string() +
                  " is broken (not valid JSON"),
        std::string::npos)
        << run.err;
    int aside = 0;
    for (const auto& item : std::filesystem::directory_iterator(dataDir)) {
        if (!item.path().filename().string().starts_with("notifications.json.corrupt-"))
            continue;
        ++aside;
        std::ifstream kept(item.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"notifications\": [ not json");
    }
    EXPECT_EQ(aside, 1);
    // A fresh, readable schedule must have taken the place of the broken one.
    EXPECT_EQ(Schedule()["notifications"].size(), 1u);
}

TEST_F(RemindersBinary, AReminderToRescheduleThatCameWhileTheGameWasClosedIsShownAtStart)
{
    WriteOverdueReminder();
    const StandInNotifySend notifySend(data.path());
    const GameRun run = Game("", notifySend.PathWithStandIn());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("[Notifications] Shown: notification 5 \"Relax time!\""), std::string::npos) << run.err;
    // notify-send may still be running when the game has ended.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Ends at the first recorded run or after ten seconds; in the latter case the comparison below
    // fails with an empty list.
    while (notifySend.Runs().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    // Exactly one run is expected. By convention, what follows -- cannot be taken for an option,
    // whatever the title or body starts with.
    EXPECT_EQ(notifySend.Runs(),
        (std::vector<std::vector<std::string>>{
            {"--app-name=Ombrel", "--icon=ombrel", "--", "Relax time!", "Let's play!"}}));
}

TEST_F(RemindersBinary, WithoutNotifySendTheReminderIsAWarningNotACrash)
{
    WriteOverdueReminder();
    // An existing folder with no programs in it, so the search for notify-send finds nothing.
    const std::filesystem::path empty = data.path() / "empty-bin";
    std::filesystem::create_directories(empty);
    const GameRun run = Game("--opened-from-notification 0", empty.string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("[warning] [Notifications] Cannot show notification 5 \"Relax time!\": notify-send cannot "
                           "be started: No such file or directory"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("[warning] [Notifications] Ignoring the notification id 0 the game was opened from"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Not open game from notification!"), std::string::npos) << run.err;
}
