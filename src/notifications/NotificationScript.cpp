#include "notifications/NotificationScript.h"

#include "notifications/LocalDay.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/time/WallClock.h"

#include <chrono>

namespace {
constexpr int noReminder = -1;
}

void NotificationScript::Awake()
{
    Singleton<NotificationScript>::Awake();
    // A duplicate is on its way out: the registered reminder keeps the controller.
    if (instanceExists() && instance() != this)
        return;
    if (!notificationController) {
        engine::Debug::LogError("[NotificationScript] No notification controller is set: no daily reminder");
        return;
    }
    // Both callbacks live in the controller, a separate component, so they test this Ref before
    // reaching the script.
    const engine::Ref<NotificationScript> self(this);
    notificationController->OnInitialized = [self] {
        if (self)
            self->OnInitialized();
    };
    notificationController->onLastNotification = [self](std::optional<int> id) {
        if (self)
            self->OnLastNotification(id);
    };
}

void NotificationScript::OnLastNotification(std::optional<int> id)
{
    if (id) {
        engine::Debug::Log("Open game from Last Notification " + std::to_string(*id));
        if (notificationController)
            notificationController->DismissNotification(*id);
        // With 42 stored and 42 opened, the id is forgotten and nothing is cancelled below. With 7
        // opened, 42 stays stored and AddNotificationFor1Day cancels it.
        if (engine::PlayerPrefs::GetInt(notificationIdOneDay, noReminder) == *id)
            engine::PlayerPrefs::SetInt(notificationIdOneDay, noReminder);
    } else {
        engine::Debug::Log("Not open game from notification!");
    }
    AddNotificationFor1Day();
}

void NotificationScript::AddNotificationFor1Day()
{
    if (!notificationController) {
        engine::Debug::LogError("[AddNotificationFor1Day] No notification controller is set");
        return;
    }
    const int lastId = engine::PlayerPrefs::GetInt(notificationIdOneDay, noReminder);
    if (lastId > 0) {
        engine::Debug::Log("[OnInitialized] Cancel Last Notification " + std::to_string(lastId));
        notificationController->CancelNotification(lastId);
        // Forgotten at once, so that a failed scheduling below leaves no stale id behind.
        engine::PlayerPrefs::SetInt(notificationIdOneDay, noReminder);
    }

    // The same time of day tomorrow on the player's clock, also across a change of daylight saving.
    const auto tomorrow = engine::WallClock::ToLocal(engine::WallClock::Now()) + std::chrono::days(1);
    const auto deliveryTime = LocalDay::ToUtc(tomorrow);
    const std::optional<services::PendingNotification> pending = notificationController->SendNotification("Relax time!",
        "Let's play!", deliveryTime, std::nullopt, false, NotificationController::ReminderChannelId);
    // No record (no notifications here, or the schedule refused it) and a record
    // without an id say the same: nothing is pending, nothing is kept.
    const std::optional<int> id = pending ? pending->Notification().Id() : std::nullopt;
    if (!id) {
        engine::Debug::Log("pendingNotification.Notification.Id = null");
        return;
    }
    engine::Debug::Log("Setup new notification: Id " + std::to_string(*id));
    engine::PlayerPrefs::SetInt(notificationIdOneDay, *id);
}
