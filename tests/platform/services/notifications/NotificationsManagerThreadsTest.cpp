#include "platform/services/notifications/DesktopNotifications.h"
#include "platform/services/notifications/NotificationsManager.h"

#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/StandInNotifySend.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

#include <nlohmann/json.hpp>
#include <thread>

using services::DesktopNotifications;
using services::NotificationsManager;
using services::NotificationsPlatform;
using namespace std::chrono_literals;

namespace {

// The manager on the desktop's notifications, with a wall clock the test moves and
// a stand-in notify-send on the PATH: the notify-send runs are real processes,
// reaped on threads of their own.
class NotificationsManagerThreads : public EngineTest {
protected:
    NotificationsManagerThreads()
    {
        services::ServiceLocator<NotificationsPlatform>::Set(desktop);
        manager = engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
    }
    ~NotificationsManagerThreads() override { services::ServiceLocator<NotificationsPlatform>::Set(nullptr); }

    // The notification is used without a check, so the platform must support notifications. The
    // manager need not be initialised yet: the restart test calls this before Initialize.
    services::GameNotification Reminder(engine::WallClock::TimePoint when) const
    {
        std::optional<services::GameNotification> notification = manager->CreateNotification();
        notification->title = "Relax time!";
        notification->body = "Let's play!";
        notification->group = "reminder_channel1";
        notification->deliveryTime = when;
        return *notification;
    }

    // Runs frames, a little real time apart, until the condition holds or ten seconds have passed.
    template <class Condition>
    bool FramesUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(5ms);
        }
        return condition();
    }

    // Declared before the clock, whose function reads it through this; adding to it is how a test
    // lets wall time pass.
    engine::WallClock::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + 9h;
    ScopedWallClock clock{[this] { return now; }, [](engine::WallClock::TimePoint) { return 1h; }};
    // The PATH is changed for as long as this member lives, so it covers the programs started
    // during the test.
    StandInNotifySend notifySend{dataDir};
    std::shared_ptr<DesktopNotifications> desktop = std::make_shared<DesktopNotifications>();
    NotificationsManager* manager = nullptr;
};

const std::vector<std::string> relaxTime = {"--app-name=Ombrel", "--icon=ombrel", "--", "Relax time!", "Let's play!"};

}

TEST_F(NotificationsManagerThreads, AReminderThatFallsDueDuringTheRunIsShownOnce)
{
    ASSERT_TRUE(manager->Initialize({{"reminder_channel1", "Reminder Channel", "Reminder notifications"}}));
    const auto pending = manager->ScheduleNotification(Reminder(now + 60s));
    ASSERT_TRUE(pending);
    ASSERT_EQ(pending->Notification().Id(), 1);

    now += 59s;
    // Thirty frames of 1/30 add up to the one second still missing, while the wall clock stands at
    // 59 of 60 seconds. A reminder timed by frames instead of the wall clock would appear here.
    Frames(30, 1.0 / 30);
    EXPECT_TRUE(notifySend.Runs().empty());
    EXPECT_FALSE(desktop->schedule().entries[0].shown);

    now += 1s;
    // The clock now stands exactly on the delivery time, which already counts as due, and a single
    // frame is enough.
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[Notifications] Shown: notification 1 \"Relax time!\""));
    // The log line is there straight after the frame, but the process writes its file in its own
    // time. It renames the finished file into place, so a run that is seen has its full argument
    // list.
    ASSERT_TRUE(FramesUntil([this] { return !notifySend.Runs().empty(); }));
    EXPECT_EQ(notifySend.Runs(), std::vector<std::vector<std::string>>{relaxTime});
    EXPECT_TRUE(desktop->schedule().entries[0].shown);

    now += 1h;
    Frames(30, 1.0 / 30);
    // Gives a wrongly started second process time to leave its file; without the wait the count
    // could be read too early and pass.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(notifySend.Runs().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(NotificationsManagerThreads, TextsThatLookLikeOptionsStayTexts)
{
    manager->Initialize({});
    services::GameNotification notification = Reminder(now);
    notification.title = "--help";
    // A shell reading this text would run the touch command and create the file "ran", whose
    // absence is checked at the end.
    notification.body = "$(touch " + (dataDir / "ran").string() + "); `id`";
    manager->ScheduleNotification(notification);
    Frames(1);
    ASSERT_TRUE(FramesUntil([this] { return !notifySend.Runs().empty(); }));
    EXPECT_EQ(notifySend.Runs()[0],
        (std::vector<std::string>{"--app-name=Ombrel", "--icon=ombrel", "--", notification.title, notification.body}));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "ran"));
}

TEST_F(NotificationsManagerThreads, ARescheduledReminderMissedWhileTheGameWasClosedIsShownAtStart)
{
    {
        // Plays the earlier run of the game. No frame delivers for it, so the reminder is stored
        // but not shown, and the block ends it before the next start.
        DesktopNotifications lastRun;
        lastRun.Initialize({});
        lastRun.Schedule(Reminder(now + 1h), true);
    }
    now += 2h;
    // The reminder fell due an hour ago. The desktop object was made before that earlier run
    // stored it, so it must pick up the stored schedule after its construction.
    manager->Initialize({});
    ASSERT_TRUE(FramesUntil([this] { return !notifySend.Runs().empty(); }));
    EXPECT_EQ(notifySend.Runs(), std::vector<std::vector<std::string>>{relaxTime});
}

TEST_F(NotificationsManagerThreads, ANotifySendThatFailsIsAWarning)
{
    const StandInNotifySend failing(dataDir / "failing", 3);
    manager->Initialize({});
    manager->ScheduleNotification(Reminder(now));
    const std::string warning =
        "[Notifications] The desktop did not show notification 1 \"Relax time!\": notify-send exited with status 3";
    EXPECT_TRUE(FramesUntil([&] { return log.Contains(engine::LogType::Warning, warning); }));
    // A failed run still counts as shown, so the reminder is not tried again on every frame.
    EXPECT_TRUE(desktop->schedule().entries[0].shown);
}
