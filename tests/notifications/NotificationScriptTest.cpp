/*
 * Checks that the game keeps one daily reminder pending: on a start the old one is cancelled or
 * dismissed and a new one is scheduled for the same local time tomorrow. The fake platform records
 * its calls in order and hands out ids, and the id of the pending reminder lives in the player
 * preferences between runs. A test therefore sets the stored id, the next id and the notification
 * the game was opened from before it calls Create(), and frames then carry the start through.
 * Later tests call the script's methods directly for the failing and unlinked cases.
 */
#include "notifications/NotificationScript.h"

#include "platform/engine/system/PlayerPrefs.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/FakeNotificationsPlatform.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

using services::NotificationsPlatform;
using namespace std::chrono_literals;

namespace {

const engine::WallClock::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + 9h;

// The daily reminder on the notifications fake: one object holds the manager, the
// controller and the reminder, as the game's kept object does.
class NotificationScriptTest : public EngineTest {
protected:
    // The platform is a member and so exists before this body runs. It has to be in the locator
    // before a test builds the scene.
    NotificationScriptTest() { services::ServiceLocator<NotificationsPlatform>::Set(platform); }
    ~NotificationScriptTest() override { services::ServiceLocator<NotificationsPlatform>::Set(nullptr); }

    // Without the flag the controller is still created on the object, but the script is not linked
    // to it, which is the case of a forgotten reference. The links are made inside Build(), before
    // a frame runs.
    NotificationScript* Create(bool withController = true)
    {
        NotificationScript* script = nullptr;
        engine.Build([&] {
            engine::GameObject* object = engine::GameObject::Create("Notifications");
            auto* controller = object->AddComponent<NotificationController>();
            controller->manager = object->AddComponent<services::NotificationsManager>();
            script = object->AddComponent<NotificationScript>();
            if (withController)
                script->notificationController = controller;
        });
        return script;
    }

    // Gives -1 when no id is stored, which is also what a cleared id reads as.
    static int StoredId() { return engine::PlayerPrefs::GetInt("notificationIdOneDay", -1); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const engine::LogLine& line : log.lines())
            texts.push_back(line.text);
        return texts;
    }

    ScopedWallClock clock{now, 1h};
    std::shared_ptr<FakeNotificationsPlatform> platform = std::make_shared<FakeNotificationsPlatform>();
};

}

TEST_F(NotificationScriptTest, AFreshStartReplacesThePendingReminderWithOneADayAhead)
{
    // Stands for a run before this one that left reminder 3 pending; the fake will give the new
    // one the id 4.
    engine::PlayerPrefs::SetInt("notificationIdOneDay", 3);
    platform->nextId = 4;
    Create();
    Frames(2);

    EXPECT_EQ(Texts(),
        (std::vector<std::string>{"Not open game from notification!", "[OnInitialized] Cancel Last Notification 3",
            "Setup new notification: Id 4"}));
    // The old reminder is cancelled before the new one is scheduled. The other way round, the
    // stored id would already be the new one.
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"Initialize", "Cancel 3", "Schedule Relax time!"}));
    ASSERT_EQ(platform->scheduled.size(), 1u);
    const services::GameNotification& reminder = platform->scheduled[0];
    EXPECT_EQ(reminder.body, "Let's play!");
    EXPECT_EQ(reminder.group, "reminder_channel1");
    EXPECT_EQ(reminder.deliveryTime, now + 24h);
    EXPECT_FALSE(reminder.badgeNumber);
    EXPECT_EQ(reminder.smallIcon, "");
    EXPECT_EQ(reminder.largeIcon, "");
    EXPECT_EQ(platform->rescheduleFlags, std::vector<bool>{false});
    EXPECT_EQ(StoredId(), 4);
}

TEST_F(NotificationScriptTest, OpeningFromTheReminderDismissesItAndClearsTheStoredId)
{
    engine::PlayerPrefs::SetInt("notificationIdOneDay", 3);
    // The game was opened from the very reminder whose id is stored. It has been delivered, so it
    // is dismissed and its id cleared, which leaves nothing to cancel.
    platform->openedFrom = 3;
    platform->nextId = 4;
    Create();
    Frames(2);

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Open game from Last Notification 3", "Setup new notification: Id 4"}));
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"Initialize", "Dismiss 3", "Schedule Relax time!"}))
        << "no cancellation of the reminder the player came through";
    EXPECT_EQ(StoredId(), 4);
}

TEST_F(NotificationScriptTest, OpeningFromAnotherNotificationDismissesThatOneAndStillReplacesTheReminder)
{
    engine::PlayerPrefs::SetInt("notificationIdOneDay", 3);
    // Id 9 is not the stored id 3, so dismissing it must leave 3 in place, to be cancelled as on a
    // plain start.
    platform->openedFrom = 9;
    platform->nextId = 10;
    Create();
    Frames(2);
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"Initialize", "Dismiss 9", "Cancel 3", "Schedule Relax time!"}));
    EXPECT_EQ(StoredId(), 10);
}

TEST_F(NotificationScriptTest, ComingBackWithoutANewNotificationChangesNothing)
{
    Create();
    Frames(2);
    // A copy is needed, since the fake's own list would grow along with any further call.
    const std::vector<std::string> calls = platform->calls;
    engine.SendApplicationPause(true);
    engine.SendApplicationFocus(false);
    Frames(2);
    engine.SendApplicationPause(false);
    engine.SendApplicationFocus(true);
    Frames(5);
    EXPECT_EQ(platform->calls, calls);
    EXPECT_EQ(StoredId(), 1);
}

TEST_F(NotificationScriptTest, StoredIdsOfZeroOrBelowAreNotCancelled)
{
    NotificationScript* script = Create();
    Frames(1);
    // Id 0 is the edge: a stored id counts as a pending reminder from 1 upwards. The calls are
    // cleared in each pass, so the list holds just what this one did.
    for (const int stored : {0, -1, -7}) {
        engine::PlayerPrefs::SetInt("notificationIdOneDay", stored);
        platform->calls.clear();
        script->AddNotificationFor1Day();
        EXPECT_EQ(platform->calls, std::vector<std::string>{"Schedule Relax time!"}) << stored;
    }
}

TEST_F(NotificationScriptTest, ASendThatGivesNoNotificationStoresNoId)
{
    NotificationScript* script = Create();
    Frames(1);
    // A platform without notifications, and one that cannot schedule this one.
    for (const bool supported : {false, true}) {
        platform->supported = supported;
        platform->scheduleAnswer = false;
        // Stored again in each pass because the pass before has cleared it.
        engine::PlayerPrefs::SetInt("notificationIdOneDay", 3);
        log.Clear();
        script->AddNotificationFor1Day();
        // Cancelling comes before sending, so after a failed send the old reminder is gone and its
        // id must not stay behind.
        EXPECT_EQ(StoredId(), -1) << "the cancelled id is cleared, and no new one stored";
        EXPECT_EQ(Texts(),
            (std::vector<std::string>{"[OnInitialized] Cancel Last Notification 3",
                "pendingNotification.Notification.Id = null"}));
        EXPECT_TRUE(log.Contains(engine::LogType::Log, "pendingNotification.Notification.Id = null"));
    }
}

TEST_F(NotificationScriptTest, AReminderWithoutControllerLogsAndDoesNothing)
{
    NotificationScript* script = Create(false);
    Frames(3);
    // Both entry points are called directly, since other code can reach them even when the start
    // has already given up.
    script->AddNotificationFor1Day();
    script->OnLastNotification(2);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "[NotificationScript] No notification controller is set: no daily reminder"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[AddNotificationFor1Day] No notification controller is set"));
    EXPECT_TRUE(platform->scheduled.empty());
}

TEST_F(NotificationScriptTest, ADuplicateReminderLeavesTheControllerToTheRegisteredOne)
{
    NotificationScript* first = Create();
    NotificationController* controller = first->notificationController.Get();
    engine.Build([&] {
        auto* duplicate = engine::GameObject::Create("Duplicate")->AddComponent<NotificationScript>();
        // The duplicate points at the same controller, so it could take over or clear the callback
        // there if it did not give way to the registered script.
        duplicate->notificationController = controller;
    });
    Frames(2);
    EXPECT_EQ(NotificationScript::instance(), first);
    EXPECT_EQ(StoredId(), 1) << "the registered reminder got the first focus";
    // The callback is still set after the duplicate has been dealt with, so the first reminder
    // keeps hearing from the controller.
    EXPECT_TRUE(controller->onLastNotification);
}

TEST_F(NotificationScriptTest, TheReminderKeepsItsTimeOfDayAcrossAChangeOfDaylightSaving)
{
    // The clock goes from one to two hours ahead of UTC during the night.
    const engine::WallClock::TimePoint change = now + 18h;
    // The change comes at 03:00 UTC on the 25th, between now and the reminder. 10:00 local is
    // 09:00 UTC today but 08:00 UTC tomorrow, so adding a flat 24 hours would be an hour late.
    const ScopedWallClock springing([] { return now; },
        [change](engine::WallClock::TimePoint utc) { return utc < change ? 1h : 2h; });
    Create();
    Frames(1);
    ASSERT_EQ(platform->scheduled.size(), 1u);
    // 10:00 local today, 10:00 local tomorrow: 23 hours later.
    EXPECT_EQ(platform->scheduled[0].deliveryTime, now + 23h);
}
