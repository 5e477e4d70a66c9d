/*
 * Drives a NotificationsManager over a fake platform that records its calls, to show what the
 * manager passes on and what it holds back until Initialize has succeeded. The manager reaches the
 * platform through the ServiceLocator, so the fixture sets it there before it adds the component.
 * Running frames makes the manager ask the platform to deliver.
 */
#include "platform/services/notifications/NotificationsManager.h"

#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/FakeNotificationsPlatform.h"
#include "support/EngineTest.h"

using services::NotificationsManager;
using services::NotificationsPlatform;

namespace {

class NotificationsManagerTest : public EngineTest {
protected:
    NotificationsManagerTest()
    {
        services::ServiceLocator<NotificationsPlatform>::Set(platform);
        manager = engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
    }
    // The locator's entry is shared by the whole process, so it is cleared to keep this test's
    // fake from reaching the next one.
    ~NotificationsManagerTest() override { services::ServiceLocator<NotificationsPlatform>::Set(nullptr); }

    std::shared_ptr<FakeNotificationsPlatform> platform = std::make_shared<FakeNotificationsPlatform>();
    NotificationsManager* manager = nullptr;
};

}

TEST_F(NotificationsManagerTest, NothingReachesThePlatformBeforeItIsInitialised)
{
    // The platform does have an answer, so the nullopt expected below can only come from the
    // manager's own check.
    platform->openedFrom = 4;
    EXPECT_FALSE(manager->Initialized());
    EXPECT_FALSE(manager->ScheduleNotification(services::GameNotification{}));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "[Notifications] Cannot schedule \"\": the manager is not initialised"));
    manager->CancelNotification(1);
    manager->DismissNotification(1);
    EXPECT_EQ(manager->LastRespondedNotificationId(), std::nullopt);
    Frames(3);
    EXPECT_TRUE(platform->calls.empty());
    EXPECT_EQ(platform->deliveries, 0);

    // A platform that cannot take notifications yet leaves the manager uninitialised.
    platform->initializes = false;
    EXPECT_FALSE(manager->Initialize({}));
    EXPECT_FALSE(manager->Initialized());
}

TEST_F(NotificationsManagerTest, OnceInitialisedItSchedulesDeliversEachFrameAndForwards)
{
    ASSERT_TRUE(manager->Initialize({{"reminder_channel1", "Reminder Channel", "Reminder notifications"}}));
    ASSERT_EQ(platform->channels.size(), 1u);
    EXPECT_EQ(platform->channels[0].name, "Reminder Channel");

    std::optional<services::GameNotification> notification = manager->CreateNotification();
    ASSERT_TRUE(notification);
    // A notification has no id until it is scheduled; the pending one returned below carries it.
    EXPECT_FALSE(notification->Id());
    notification->title = "Relax time!";
    std::optional<services::PendingNotification> pending = manager->ScheduleNotification(*notification);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->Notification().Id(), 1);
    EXPECT_EQ(pending->Notification().title, "Relax time!");
    EXPECT_FALSE(pending->Reschedule());
    pending->SetReschedule(true);
    EXPECT_TRUE(pending->Reschedule());

    // Neither 7 nor 8 was scheduled: the manager forwards ids without checking them.
    manager->CancelNotification(7);
    manager->DismissNotification(8);
    platform->openedFrom = 8;
    EXPECT_EQ(manager->LastRespondedNotificationId(), 8);
    // The exact list also shows that creating a notification and asking for the last response
    // leave no entry among the recorded calls.
    EXPECT_EQ(platform->calls,
        (std::vector<std::string>{"Initialize", "Schedule Relax time!", "SetReschedule 1 true", "Cancel 7", "Dismiss 8"}));
    Frames(3);
    EXPECT_EQ(platform->deliveries, 3);
}

TEST_F(NotificationsManagerTest, APlatformWithoutNotificationsGivesNoneToFillIn)
{
    platform->supported = false;
    manager->Initialize({});
    EXPECT_FALSE(manager->CreateNotification());

    platform->supported = true;
    platform->scheduleAnswer = false;
    // A notification can be created again as soon as the platform supports it, without a new
    // Initialize. The platform's refusal to schedule then comes back as no pending notification.
    EXPECT_FALSE(manager->ScheduleNotification(*manager->CreateNotification()));
}
