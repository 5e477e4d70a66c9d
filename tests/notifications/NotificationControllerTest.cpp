/*
 * Drives a NotificationController through engine frames and focus changes, with a notifications
 * manager on the same object and a fake platform behind it. The fixture puts the platform in the
 * service locator, then links controller and manager, so that the first frame can set up the
 * channel. A gained focus leads to a routine that waits for the manager, asks which notification
 * opened the game and passes the answer to a callback. The tests read these answers from one list,
 * where an empty entry means that no notification did.
 */
#include "notifications/NotificationController.h"

#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/FakeNotificationsPlatform.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

using services::NotificationsPlatform;
using namespace std::chrono_literals;

namespace {

class NotificationControllerTest : public EngineTest {
protected:
    NotificationControllerTest()
    {
        services::ServiceLocator<NotificationsPlatform>::Set(platform);
        engine::GameObject* object = engine::GameObject::Create("Notifications");
        controller = object->AddComponent<NotificationController>();
        controller->manager = object->AddComponent<services::NotificationsManager>();
        controller->onLastNotification = [this](std::optional<int> id) { reports.push_back(id); };
        controller->OnInitialized = [this] { ++initializedCalls; };
    }
    // The locator is static and outlives the fixture, so the fake is taken out before the next
    // test.
    ~NotificationControllerTest() override { services::ServiceLocator<NotificationsPlatform>::Set(nullptr); }

    void Focus(bool focused)
    {
        // The event itself reports nothing yet; the two frames let the routine reach its report.
        engine.SendApplicationFocus(focused);
        Frames(2);
    }

    ScopedWallClock clock{std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + 9h, 1h};
    std::shared_ptr<FakeNotificationsPlatform> platform = std::make_shared<FakeNotificationsPlatform>();
    NotificationController* controller = nullptr;
    std::vector<std::optional<int>> reports;
    int initializedCalls = 0;
};

}

TEST_F(NotificationControllerTest, TheFirstFrameSetsUpTheReminderChannel)
{
    Frames(1);
    ASSERT_EQ(platform->channels.size(), 1u);
    EXPECT_EQ(platform->channels[0].id, "reminder_channel1");
    EXPECT_EQ(platform->channels[0].name, "Reminder Channel");
    EXPECT_EQ(platform->channels[0].description, "Reminder notifications");
    EXPECT_EQ(initializedCalls, 1);
}

TEST_F(NotificationControllerTest, TheFirstFocusOfARunIsReportedLaterOnesOnlyWithANewNotification)
{
    // The launch brings the first focus: reported in the routine step, once the first
    // frame's Start has initialised the manager, though no notification opened the game.
    Frames(1);
    EXPECT_EQ(reports, (std::vector<std::optional<int>>{std::nullopt}));

    Focus(false);
    Focus(true);
    EXPECT_EQ(reports.size(), 1u) << "back from the background with nothing new";

    // The controller remembers the id it last reported: 5 is new and passed on, a second focus
    // with 5 is not, and 6 is new again.
    platform->openedFrom = 5;
    Focus(true);
    EXPECT_EQ(reports, (std::vector<std::optional<int>>{std::nullopt, 5}));
    Focus(true);
    EXPECT_EQ(reports.size(), 2u);

    platform->openedFrom = 6;
    Focus(true);
    EXPECT_EQ(reports.back(), 6);
}

TEST_F(NotificationControllerTest, AGameOpenedFromANotificationReportsItOnTheFirstFocus)
{
    // Set before the first frame, so the launch focus finds it. Once reported, 3 counts as seen
    // and the next focus adds nothing.
    platform->openedFrom = 3;
    Frames(2);
    EXPECT_EQ(reports, (std::vector<std::optional<int>>{3}));
    Focus(true);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(NotificationControllerTest, LosingFocusStopsAfterOneFrameWithoutAskingTheManager)
{
    Frames(2);
    const int asked = platform->openedFromAsked;
    // With an unreported notification waiting, a lost focus that did ask the manager would show
    // both in the count and as a second report.
    platform->openedFrom = 9;
    engine.SendApplicationFocus(false);
    Frames(5);
    EXPECT_EQ(platform->openedFromAsked, asked);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(NotificationControllerTest, WhileTheManagerIsNotInitialisedOneSequenceWaitsFrameByFrame)
{
    platform->initializes = false;
    Frames(1);
    // Taken after the first frame, so the count already includes the sequence waiting since the
    // launch focus.
    const std::size_t routinesAtRest = engine.routines().count();
    for (int i = 0; i < 10; ++i) {
        // Even steps gain focus and odd ones lose it. The loop ends on a loss at i = 9, so focus
        // is given once more before the long wait.
        engine.SendApplicationFocus(i % 2 == 0);
        Frames(3);
    }
    engine.SendApplicationFocus(true);
    Frames(30);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(engine.routines().count(), routinesAtRest) << "one waiting sequence however often the focus changed";
    EXPECT_EQ(platform->openedFromAsked, 0);

    platform->initializes = true;
    // Start has already made its attempt, so the manager is initialised by hand. The waiting
    // sequence then reports once, not once for each focus gained.
    controller->manager->Initialize({});
    Frames(3);
    EXPECT_EQ(reports, (std::vector<std::optional<int>>{std::nullopt}));
}

TEST_F(NotificationControllerTest, SendNotificationFillsInTheNotificationAndItsRescheduleFlag)
{
    Frames(2);
    const auto when = engine::WallClock::Now() + 24h;
    // With three arguments the rest take their defaults, among them the group "game_channel0" and
    // no badge number.
    const auto plain = controller->SendNotification("Relax time!", "Let's play!", when);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Notification().Id(), 1);
    const auto full = controller->SendNotification("T", "B", when, 3, true, "reminder_channel1", "small", "large");
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->Reschedule());

    ASSERT_EQ(platform->scheduled.size(), 2u);
    const services::GameNotification& first = platform->scheduled[0];
    EXPECT_EQ(first.title, "Relax time!");
    EXPECT_EQ(first.body, "Let's play!");
    EXPECT_EQ(first.group, "game_channel0");
    EXPECT_EQ(first.deliveryTime, when);
    EXPECT_FALSE(first.badgeNumber);
    const services::GameNotification& second = platform->scheduled[1];
    EXPECT_EQ(second.group, "reminder_channel1");
    EXPECT_EQ(second.smallIcon, "small");
    EXPECT_EQ(second.largeIcon, "large");
    EXPECT_EQ(second.badgeNumber, 3);
    // The flag is set after the notification is scheduled, because it goes by the id given there,
    // here 2.
    EXPECT_EQ(platform->calls.back(), "SetReschedule 2 true");

    controller->CancelNotification(1);
    controller->DismissNotification(2);
    EXPECT_EQ(platform->calls.back(), "Dismiss 2");

    platform->supported = false;
    // Without platform support the result is empty, so a caller has to check it before using the
    // notification.
    EXPECT_FALSE(controller->SendNotification("T", "B", when));
}

TEST_F(NotificationControllerTest, AControllerWithoutManagerLogsAndSchedulesNothing)
{
    engine::GameObject* object = engine::GameObject::Create("Lonely");
    NotificationController* lonely = object->AddComponent<NotificationController>();
    Frames(3);
    // The fixture's own controller has a manager, so this error can only come from the lonely one.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[NotificationController] No notifications manager is set"));
    EXPECT_FALSE(lonely->SendNotification("T", "B", engine::WallClock::Now()));
    lonely->CancelNotification(1);
    lonely->DismissNotification(1);
}
