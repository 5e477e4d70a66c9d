#include "platform/io/DataFolderLock.h"
#include "platform/services/notifications/StandInSystemd.h"
#include "support/TempDataDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace {

struct Delivery {
    int status = -1;
    std::string err;
};

// A reminder long due, and one far ahead (2099-01-01 00:00:00 UTC).
constexpr long long farAheadMs = 4'070'908'800'000;

// ombrel --deliver-reminders as the reminder timer runs it, with stand-ins for
// systemctl and notify-send first on the PATH and the user's folders in the test's.
// Play starts the game as the command was started: headless here, for a few frames.
class DeliverRemindersBinary : public ::testing::Test {
protected:
    Delivery Deliver(const std::string& runtimeDir = "")
    {
        const auto errFile = data.path() / "stderr.txt";
        const std::string command = "XDG_CONFIG_HOME='" + configDir.string() + "' XDG_RUNTIME_DIR='" +
            (runtimeDir.empty() ? standIn.RuntimeDir().string() : runtimeDir) + "' PATH='" + standIn.Bin().string() + ":" +
            std::getenv("PATH") + "' '" OMBREL_GAME_BINARY "' --deliver-reminders --headless --verbose --frames 5 " +
            "--data-dir '" + dataDir.string() + "' >/dev/null 2>'" + errFile.string() + "'";
        Delivery run;
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code. A run ended by a signal stays at
        // -1, which no exit code can equal.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errFile);
        run.err.assign(std::istreambuf_iterator<char>(err), {});
        return run;
    }

    // Writes reminder 5, due a minute ago, and on request reminder 7, due in 2099. With lastId at
    // 7, the next reminder the game schedules gets id 8.
    void WriteSchedule(bool withLater) const
    {
        const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        // The outer braces make an array with one object in it, so that push_back can add the
        // second reminder.
        nlohmann::json list = {{{"id", 5}, {"title", "Relax time!"}, {"body", "Let's play!"},
            {"group", "reminder_channel1"}, {"deliveryTimeMs", now - 60'000}}};
        if (withLater)
            list.push_back({{"id", 7}, {"title", "Later"}, {"body", "-x"}, {"deliveryTimeMs", farAheadMs}});
        std::ofstream(dataDir / "notifications.json") << nlohmann::json{{"lastId", 7}, {"notifications", list}}.dump();
    }

    // The schedule's entry with that id, or an empty object.
    nlohmann::json Entry(int id) const
    {
        std::ifstream file(dataDir / "notifications.json");
        const nlohmann::json schedule = nlohmann::json::parse(file);
        for (const nlohmann::json& entry : schedule["notifications"])
            if (entry["id"] == id)
                return entry;
        return nlohmann::json::object();
    }

    // Returns the text of the first unit file whose name ends with the suffix. The name itself is
    // not fixed here, so the suffix alone tells the service from the timer.
    std::optional<std::string> Unit(const std::string& suffix) const
    {
        for (const auto& item : std::filesystem::directory_iterator(configDir / "systemd" / "user"))
            if (item.path().filename().string().ends_with(suffix)) {
                std::ifstream file(item.path());
                return std::string(std::istreambuf_iterator<char>(file), {});
            }
        return std::nullopt;
    }

    using Runs = std::vector<std::vector<std::string>>;

    TempDataDir data;
    const std::filesystem::path dataDir = data.path() / "data";
    const std::filesystem::path configDir = data.path() / "config";
    StandInSystemd standIn{data.path()};
    // An output stream creates no folders, so the data folder has to exist before WriteSchedule.
    void SetUp() override { std::filesystem::create_directories(dataDir); }
};

}

TEST_F(DeliverRemindersBinary, PlayOpensTheGameFromTheReminderAndTheTimerMovesToTheNextOne)
{
    WriteSchedule(true);
    // notify-send prints the name of the chosen action, so "play" stands for a press on the button
    // offered as --action=play=Play.
    standIn.Add("notify-send", "play\n");
    const Delivery run = Deliver();
    ASSERT_EQ(run.status, 0) << run.err;
    // The "--" ends the options, so a title or body that begins with a dash, such as the "-x" of
    // reminder 7, is still taken as text.
    EXPECT_EQ(standIn.RunsOf("notify-send"),
        (Runs{{"--app-name=Ombrel", "--icon=ombrel", "--action=default=Play", "--action=play=Play", "--", "Relax time!",
            "Let's play!"}}));
    EXPECT_NE(run.err.find("ombrel: shown notification 5 \"Relax time!\""), std::string::npos) << run.err;
    // The game, started opened from reminder 5, dismisses it and schedules the next.
    EXPECT_NE(run.err.find("Open game from Last Notification 5\nSetup new notification: Id 8\n"), std::string::npos)
        << run.err;
    EXPECT_TRUE(Entry(5).empty());
    EXPECT_FALSE(Entry(8).empty());
    EXPECT_EQ(Entry(8).value("shown", false), false);

    // The timer's name is taken from the second call, as its fourth argument, and then expected in
    // both enable and restart. The comparison thus fixes the order of the calls and that both name
    // the same unit.
    const std::string timer = standIn.RunsOf("systemctl").at(1).at(3);
    EXPECT_EQ(standIn.RunsOf("systemctl"),
        (Runs{{"--user", "--quiet", "daemon-reload"}, {"--user", "--quiet", "enable", timer},
            {"--user", "--quiet", "restart", timer}}));
    // The service carries only the delivery flag and the data folder; --headless, --verbose and
    // --frames from this test's command do not pass into it. The binary's path is compared in
    // canonical form, with symbolic links resolved.
    EXPECT_EQ(Unit(".service"),
        "[Unit]\n"
        "Description=Ombrel's reminders that are due\n"
        "\n"
        "[Service]\n"
        "Type=oneshot\n"
        "ExecStart=\"" +
            std::filesystem::canonical(OMBREL_GAME_BINARY).string() + "\" --deliver-reminders --data-dir \"" +
            dataDir.string() + "\"\n");
    // The time is that of reminder 7: 4070908800000 ms after the epoch is midnight UTC on
    // 2099-01-01.
    EXPECT_EQ(Unit(".timer"),
        "[Unit]\n"
        "Description=Ombrel's next reminder\n"
        "\n"
        "[Timer]\n"
        "OnCalendar=2099-01-01 00:00:00 UTC\n"
        "Persistent=true\n"
        "\n"
        "[Install]\n"
        "WantedBy=timers.target\n");
}

TEST_F(DeliverRemindersBinary, AReminderClosedWithoutPlayIsKeptAsShownAndNothingStarts)
{
    WriteSchedule(false);
    // An empty answer stands for a notification closed without choosing an action.
    standIn.Add("notify-send", "");
    const Delivery run = Deliver();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(standIn.RunsOf("notify-send").size(), 1u);
    EXPECT_EQ(run.err.find("Open game from"), std::string::npos) << run.err;
    EXPECT_EQ(Entry(5).value("shown", false), true);
    // Nothing else waits, and no timer was there: the manager is not troubled.
    EXPECT_TRUE(standIn.RunsOf("systemctl").empty());

    // A second delivery shows it no more.
    ASSERT_EQ(Deliver().status, 0);
    EXPECT_EQ(standIn.RunsOf("notify-send").size(), 1u);
}

TEST_F(DeliverRemindersBinary, WhileTheGameIsOpenOnTheFolderEverythingIsLeftAlone)
{
    WriteSchedule(true);
    standIn.Add("notify-send", "play\n");
    // The test process itself holds the lock, in place of an open game. The variable must live
    // until Deliver has returned, as the lock goes with it.
    const auto lock = io::DataFolderLock::Take(dataDir.string());
    ASSERT_TRUE(lock);
    const Delivery run = Deliver();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("ombrel: the game is open on " + dataDir.string() + " and shows its reminders itself"),
        std::string::npos)
        << run.err;
    EXPECT_TRUE(standIn.RunsOf("notify-send").empty());
    EXPECT_TRUE(standIn.RunsOf("systemctl").empty());
    EXPECT_EQ(Entry(5).value("shown", false), false);
}

TEST_F(DeliverRemindersBinary, WithoutAUserServiceManagerTheLogSaysRemindersShowOnlyWhileTheGameRuns)
{
    WriteSchedule(true);
    standIn.Add("notify-send", "");
    // The folder exists but has no systemd/private in it, which is the path the message names.
    const std::filesystem::path noManager = data.path() / "no-manager";
    std::filesystem::create_directories(noManager);
    const Delivery run = Deliver(noManager.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string said = "[Notifications] No user service manager (no " + (noManager / "systemd" / "private").string() +
        "): reminders show only while the game runs";
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    // The first and the last occurrence are the same, so the message is logged exactly once.
    EXPECT_EQ(run.err.find(said), run.err.rfind(said)) << run.err;
    EXPECT_TRUE(standIn.RunsOf("systemctl").empty());
    EXPECT_EQ(standIn.RunsOf("notify-send").size(), 1u);
}
