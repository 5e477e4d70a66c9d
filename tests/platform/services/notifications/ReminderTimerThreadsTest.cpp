#include "platform/services/notifications/ReminderTimer.h"

#include "platform/services/notifications/StandInSystemd.h"
#include "support/EngineTest.h"

#include <fstream>

using services::ReminderTimer;
using namespace std::chrono_literals;

namespace {

using Runs = std::vector<std::vector<std::string>>;

const ReminderTimer::TimePoint tomorrow = std::chrono::sys_days{std::chrono::year{2027} / 1 / 5} + 17h + 30min;

// The timer of one data folder with a stand-in systemctl, the worker on a real thread.
class ReminderTimerThreads : public EngineTest {
protected:
    ReminderTimer::Setup Setup() const
    {
        ReminderTimer::Setup setup;
        setup.program = "/usr/games/ombrel";
        // A fixed path instead of dataDir: it goes into the unit's name and text, so both can be
        // written out in full below.
        setup.dataFolder = "/home/player/.local/share/Ombrel";
        setup.unitFolder = unitFolder.string();
        setup.managerSocket = (standIn.RuntimeDir() / "systemd" / "private").string();
        setup.systemctl = standIn.Program("systemctl").string();
        return setup;
    }

    std::optional<std::string> Unit(const std::string& suffix) const
    {
        // A missing file gives nullopt, which keeps it apart from a unit that exists but is empty.
        std::ifstream file(unitFolder / ("ombrel-reminders-0f48c2b92d553dc7" + suffix));
        if (!file)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    static std::vector<std::string> Systemctl(std::vector<std::string> arguments)
    {
        // Puts the two options shared by all expected calls in front, so the tests name only the
        // verb and its operands.
        arguments.insert(arguments.begin(), {"--user", "--quiet"});
        return arguments;
    }

    const std::filesystem::path unitFolder = dataDir / "config" / "systemd" / "user";
    StandInSystemd standIn{dataDir};
    const std::string timer = "ombrel-reminders-0f48c2b92d553dc7.timer";
};

}

TEST_F(ReminderTimerThreads, EachNewMomentIsWrittenAndTheTimerStartedAgainNoMomentRemovesIt)
{
    ReminderTimer reminders(Setup());
    reminders.Set(tomorrow);
    reminders.Flush();
    // The program and the data folder stand in quotes because systemd splits ExecStart at spaces.
    EXPECT_EQ(Unit(".service"),
        "[Unit]\n"
        "Description=Ombrel's reminders that are due\n"
        "\n"
        "[Service]\n"
        "Type=oneshot\n"
        "ExecStart=\"/usr/games/ombrel\" --deliver-reminders --data-dir \"/home/player/.local/share/Ombrel\"\n");
    // With Persistent=true systemd makes up for a moment that passed while the timer was not
    // running, for example while the computer was off.
    EXPECT_EQ(Unit(".timer"),
        "[Unit]\n"
        "Description=Ombrel's next reminder\n"
        "\n"
        "[Timer]\n"
        "OnCalendar=2027-01-05 17:30:00 UTC\n"
        "Persistent=true\n"
        "\n"
        "[Install]\n"
        "WantedBy=timers.target\n");
    // The order matters: the manager must reload before it knows the new units, enable only links
    // the timer for later sessions, and restart makes a timer that is already running take the new
    // moment.
    const Runs install = {Systemctl({"daemon-reload"}), Systemctl({"enable", timer}), Systemctl({"restart", timer})};
    EXPECT_EQ(standIn.RunsOf("systemctl"), install);

    // The same moment again changes nothing.
    reminders.Set(tomorrow);
    reminders.Flush();
    EXPECT_EQ(standIn.RunsOf("systemctl").size(), 3u);

    reminders.Set(tomorrow + 24h);
    reminders.Flush();
    EXPECT_NE(Unit(".timer")->find("OnCalendar=2027-01-06 17:30:00 UTC\n"), std::string::npos);
    // A changed moment goes through all three calls again: 3 + 3.
    EXPECT_EQ(standIn.RunsOf("systemctl").size(), 6u);

    reminders.Set(std::nullopt);
    reminders.Flush();
    EXPECT_EQ(Unit(".timer"), std::nullopt);
    EXPECT_EQ(Unit(".service"), std::nullopt);
    const Runs all = standIn.RunsOf("systemctl");
    // The six calls from before and two for the removal: the timer is stopped and disabled while
    // the manager still knows it, and the reload then makes the manager forget it.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[6], Systemctl({"disable", "--now", timer}));
    EXPECT_EQ(all[7], Systemctl({"daemon-reload"}));
    Frames(1);
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(ReminderTimerThreads, ARunWithNothingToRemindOfTouchesNoTimerItNeverMade)
{
    ReminderTimer reminders(Setup());
    reminders.Set(std::nullopt);
    reminders.Flush();
    EXPECT_TRUE(standIn.RunsOf("systemctl").empty());
}

TEST_F(ReminderTimerThreads, OnlyTheNewestOfManyQuickChangesIsLeftInPlace)
{
    ReminderTimer reminders(Setup());
    // The last round sets 17:30 plus 19 hours, which is 12:30 on the next day.
    for (int i = 0; i < 20; ++i)
        reminders.Set(tomorrow + std::chrono::hours(i));
    reminders.Flush();
    EXPECT_NE(Unit(".timer")->find("OnCalendar=2027-01-06 12:30:00 UTC\n"), std::string::npos);
    // How many of the moments in between reach systemctl depends on the threads, so the count is
    // left open and only the last call is checked.
    const Runs runs = standIn.RunsOf("systemctl");
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back(), Systemctl({"restart", timer}));
}

TEST_F(ReminderTimerThreads, WithoutAUserServiceManagerTheLogSaysSoOnceAndNothingIsWritten)
{
    const struct {
        const char* name;
        bool socket;
        int status;
        std::string why;
    } cases[] = {
        {"no socket", false, 0, "no " + (standIn.RuntimeDir() / "systemd" / "private").string()},
        {"systemctl fails", true, 1, standIn.Program("systemctl").string() + " --user daemon-reload exited with status 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The cases share one fixture, so units, recorded runs and log lines of the case before
        // must go first.
        std::filesystem::remove_all(unitFolder);
        std::filesystem::remove(standIn.Runs("systemctl"));
        standIn.Add("systemctl", "", c.status);
        if (!c.socket)
            std::filesystem::remove(standIn.RuntimeDir() / "systemd" / "private");
        // A new timer for each case, since having given up is remembered by the object.
        ReminderTimer reminders(Setup());
        reminders.Set(tomorrow);
        reminders.Flush();
        Frames(1);
        // A second moment shows that the timer has given up: still at most one systemctl run and
        // one log line.
        reminders.Set(tomorrow + 24h);
        reminders.Flush();
        Frames(1);
        // No unit stays behind, even where the failure came only with the daemon-reload.
        EXPECT_EQ(Unit(".timer"), std::nullopt);
        EXPECT_EQ(Unit(".service"), std::nullopt);
        EXPECT_EQ(standIn.RunsOf("systemctl").size(), c.socket ? 1u : 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogType::Log,
            "[Notifications] No user service manager (" + c.why + "): reminders show only while the game runs"));
        // Puts back what the first case removed, or the second would never get as far as
        // systemctl. An empty plain file is enough to stand for the socket.
        std::ofstream(standIn.RuntimeDir() / "systemd" / "private");
    }
}

TEST_F(ReminderTimerThreads, AManagerThatRefusesTheTimerIsAWarningOnce)
{
    ReminderTimer reminders(Setup());
    // daemon-reload works, enable does not: a shell stand-in that fails on "enable".
    const std::filesystem::path script = standIn.Program("systemctl");
    // Records the arguments in the form RunsOf reads, each followed by the character 037 and each
    // run on its own line. The verb is $3 because --user and --quiet come before it.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "{ printf '%s\\037' \"$@\"; printf '\\n'; } >> '" << standIn.Runs("systemctl").string()
                          << "'\n"
                          << "[ \"$3\" = enable ] && exit 4\nexit 0\n";
    reminders.Set(tomorrow);
    reminders.Flush();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
        "[Notifications] Cannot set the reminder timer (" + script.string() + " --user enable " + timer +
            " exited with status 4): reminders show only while the game runs"));
    // daemon-reload and the refused enable: after the refusal no restart is tried.
    EXPECT_EQ(standIn.RunsOf("systemctl").size(), 2u);
}
