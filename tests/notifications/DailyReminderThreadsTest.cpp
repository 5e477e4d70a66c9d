#include "notifications/NotificationScript.h"

#include "platform/engine/system/PlayerPrefs.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/DesktopNotifications.h"
#include "platform/services/notifications/StandInNotifySend.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

#include <thread>

using namespace std::chrono_literals;

namespace {

// The daily reminder on the desktop's own notifications, with a wall clock the test
// moves and a stand-in notify-send on the PATH, reaped on threads of its own.
class DailyReminderThreads : public EngineTest {
protected:
    void Start(std::optional<int> openedFrom)
    {
        services::ServiceLocator<services::NotificationsPlatform>::Set(
            std::make_shared<services::DesktopNotifications>(services::DesktopNotifications::Options{openedFrom}));
        engine.Build([] {
            engine::GameObject* object = engine::GameObject::Create("Notifications");
            auto* controller = object->AddComponent<NotificationController>();
            controller->manager = object->AddComponent<services::NotificationsManager>();
            object->AddComponent<NotificationScript>()->notificationController = controller;
        });
    }
    ~DailyReminderThreads() override { services::ServiceLocator<services::NotificationsPlatform>::Set(nullptr); }

    bool FramesUntilShown(std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The deadline is in real time because the wall clock stands still here. It ends the wait
        // after ten seconds if the run is never recorded.
        while (notifySend.Runs().size() < count && std::chrono::steady_clock::now() < deadline) {
            Frames(1, 0.5);
            std::this_thread::sleep_for(5ms);
        }
        return notifySend.Runs().size() >= count;
    }

    engine::WallClock::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + 9h;
    // The clock reads the member at each query, so adding to now moves time for the engine at
    // once. That is why now is declared first.
    ScopedWallClock clock{[this] { return now; }, [](engine::WallClock::TimePoint) { return 1h; }};
    StandInNotifySend notifySend{dataDir};
};

const std::vector<std::string> relaxTime = {"--app-name=Ombrel", "--icon=ombrel", "--", "Relax time!", "Let's play!"};

}

TEST_F(DailyReminderThreads, ThePlayerWhoStaysADayIsRemindedOnceAndTheNextStartFromItReplacesIt)
{
    Start(std::nullopt);
    Frames(2, 0.5);
    ASSERT_EQ(engine::PlayerPrefs::GetInt("notificationIdOneDay", -1), 1);

    // One second short of 24 hours nothing may be shown; the second added below makes the reminder
    // due.
    now += 24h - 1s;
    Frames(10, 0.5);
    EXPECT_TRUE(notifySend.Runs().empty());
    now += 1s;
    ASSERT_TRUE(FramesUntilShown(1));
    EXPECT_EQ(notifySend.Runs(), std::vector<std::vector<std::string>>{relaxTime});
    now += 2h;
    Frames(10, 0.5);
    // A wrongly repeated reminder would be recorded by another process, so it gets some real time
    // to show up before the count.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(notifySend.Runs().size(), 1u);

    // The player taps it: a new run opened from reminder 1.
    engine::Object::DestroyImmediate(NotificationScript::instance()->gameObject());
    Frames(1);
    log.Clear();
    // The second service is told it was opened from id 1, while the stored preference still holds
    // 1 from the first run.
    Start(1);
    engine.SendApplicationFocus(true);
    Frames(2, 0.5);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Open game from Last Notification 1"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Setup new notification: Id 2"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("notificationIdOneDay", -1), 2);
    const auto& schedule = static_cast<services::DesktopNotifications&>(
        services::ServiceLocator<services::NotificationsPlatform>::Get())
                               .schedule();
    ASSERT_EQ(schedule.entries.size(), 1u) << "the tapped reminder is dismissed";
    EXPECT_EQ(schedule.entries[0].id, 2);
    // The clock has moved 26 hours since the first start, so the new reminder is due 50 hours
    // after it.
    EXPECT_EQ(schedule.entries[0].deliveryTime, now + 24h);
}
