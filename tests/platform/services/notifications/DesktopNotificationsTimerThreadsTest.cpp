#include "platform/services/notifications/DesktopNotifications.h"

#include "platform/services/notifications/StandInSystemd.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

#include <fstream>
#include <nlohmann/json.hpp>

using services::DesktopNotifications;
using services::GameNotification;
using namespace std::chrono_literals;

namespace {

const engine::WallClock::TimePoint startOfTest = std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + 9h;

GameNotification Reminder(engine::WallClock::TimePoint when)
{
    GameNotification notification;
    notification.title = "Relax time!";
    notification.body = "Let's play!";
    notification.group = "reminder_channel1";
    notification.deliveryTime = when;
    return notification;
}

// The desktop's schedule with its timer: a stand-in systemctl, the timer's worker on
// a real thread.
class DesktopNotificationsTimerThreads : public EngineTest {
protected:
    DesktopNotifications::Options Options() const
    {
        services::ReminderTimer::Setup setup;
        setup.program = "/usr/games/ombrel";
        setup.dataFolder = dataDir.string();
        setup.unitFolder = unitFolder.string();
        setup.managerSocket = (standIn.RuntimeDir() / "systemd" / "private").string();
        setup.systemctl = standIn.Program("systemctl").string();
        DesktopNotifications::Options options;
        // Nothing these tests do may reach a real notify-send.
        options.program = "ombrel-test-no-notify-send";
        options.timer = std::make_shared<services::ReminderTimer>(setup);
        return options;
    }

    // The timer's OnCalendar line, or none when there is no timer.
    std::optional<std::string> TimerMoment() const
    {
        // The unit's name is made with the data folder, so this must be the same string that
        // Options() hands to the timer.
        std::ifstream file(unitFolder / (services::ReminderUnits("", dataDir.string()).Name() + ".timer"));
        // A missing file fails the first getline, which is how "no timer" becomes nullopt.
        // "OnCalendar=" is 11 characters long, hence the substr below.
        for (std::string line; std::getline(file, line);)
            if (line.starts_with("OnCalendar="))
                return line.substr(11);
        return std::nullopt;
    }

    ScopedWallClock clock{startOfTest, 1h};
    const std::filesystem::path unitFolder = dataDir / "config" / "systemd" / "user";
    StandInSystemd standIn{dataDir / "stand-ins"};
};

}

TEST_F(DesktopNotificationsTimerThreads, TheTimerFollowsTheEarliestNotificationStillToShow)
{
    DesktopNotifications desktop(Options());
    ASSERT_TRUE(desktop.Initialize({}));
    const std::optional<int> daily = desktop.Schedule(Reminder(startOfTest + 24h), false);
    desktop.WaitForWrites();
    EXPECT_EQ(TimerMoment(), "2026-12-25 09:00:00 UTC");

    // Due at 11:00:00.5, while the unit names whole seconds: the moment is rounded up to 11:00:01,
    // since a timer going off at 11:00:00 would find nothing due yet.
    desktop.Schedule(Reminder(startOfTest + 2h + 500ms), false);
    desktop.WaitForWrites();
    EXPECT_EQ(TimerMoment(), "2026-12-24 11:00:01 UTC");

    // Shown while the game runs: the timer moves on to the next one.
    desktop.Deliver(startOfTest + 3h);
    // At 12:00 the 11:00:00.5 entry is past and only tomorrow's 09:00 entry is left to wait for.
    desktop.WaitForWrites();
    EXPECT_EQ(TimerMoment(), "2026-12-25 09:00:00 UTC");

    ASSERT_TRUE(daily);
    desktop.Cancel(*daily);
    desktop.WaitForWrites();
    // With the last entry cancelled there is nothing to wait for, so both units go, not just the
    // timer.
    EXPECT_EQ(TimerMoment(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(unitFolder / (services::ReminderUnits("", dataDir.string()).Name() + ".service")));
}

TEST_F(DesktopNotificationsTimerThreads, TheDeliveryCommandTakesWhatIsDueKeepsItShownAndSetsTheNextMoment)
{
    const auto ms = [](engine::WallClock::TimePoint when) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    };
    // At 09:00 entry 5 is a minute overdue, entry 6 is overdue but already shown, and entry 7 is
    // five hours ahead, which gives the 14:00 expected below.
    const nlohmann::json schedule = {{"lastId", 7},
        {"notifications",
            {{{"id", 5}, {"title", "Relax time!"}, {"body", "Let's play!"}, {"deliveryTimeMs", ms(startOfTest - 1min)}},
                {{"id", 6}, {"title", "Shown"}, {"body", ""}, {"deliveryTimeMs", ms(startOfTest - 1h)}, {"shown", true}},
                {{"id", 7}, {"title", "Later"}, {"body", ""}, {"deliveryTimeMs", ms(startOfTest + 5h)}}}}};
    std::ofstream(dataDir / "notifications.json") << schedule.dump();
    {
        DesktopNotifications delivery(Options());
        // Initialize is not called here: TakeDue works from the schedule on disk.
        const std::vector<services::ScheduledNotification> due = delivery.TakeDue(startOfTest);
        ASSERT_EQ(due.size(), 1u);
        EXPECT_EQ(due[0].id, 5);
        EXPECT_EQ(due[0].title, "Relax time!");
        delivery.WaitForWrites();
        EXPECT_EQ(TimerMoment(), "2026-12-24 14:00:00 UTC");
    }
    std::ifstream file(dataDir / "notifications.json");
    const nlohmann::json written = nlohmann::json::parse(file);
    // A taken entry stays in the file marked as shown instead of being erased. Entry 7 came
    // without "shown" and is written back with an explicit false.
    ASSERT_EQ(written["notifications"].size(), 3u);
    EXPECT_EQ(written["notifications"][0]["shown"], true);
    EXPECT_EQ(written["notifications"][2]["shown"], false);

    // Taken once only.
    DesktopNotifications again(Options());
    EXPECT_TRUE(again.TakeDue(startOfTest + 1min).empty());
}
