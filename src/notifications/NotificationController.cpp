#include "notifications/NotificationController.h"

#include "platform/engine/system/Debug.h"

namespace {
constexpr const char* noManager = "[NotificationController] No notifications manager is set";
}

void NotificationController::Start()
{
    if (!manager) {
        engine::Debug::LogError(noManager);
        return;
    }
    const services::NotificationChannel reminderChannel{ReminderChannelId, "Reminder Channel", "Reminder notifications"};
    manager->Initialize({reminderChannel});
    // Called once and not repeated for latecomers, so a listener must be set before Start, as
    // NotificationScript does in Awake.
    if (OnInitialized)
        OnInitialized();
}

void NotificationController::OnApplicationFocus(bool hasFocus)
{
    // One sequence at a time: a sequence still waiting for the manager is replaced,
    // so that focus changes during start-up do not pile up waiting sequences.
    if (focusSequence_)
        StopCoroutine(focusSequence_);
    focusSequence_ = StartCoroutine(ReportLastNotification(hasFocus));
}

engine::Routine NotificationController::ReportLastNotification(bool hasFocus)
{
    co_await engine::NextFrame{};
    // Losing focus starts a sequence too: it replaces one still waiting and then ends here.
    if (!hasFocus)
        co_return;
    const auto initialized = [this] { return manager && manager->Initialized(); };
    while (!initialized())
        co_await engine::NextFrame{};

    const std::optional<int> opened = manager->LastRespondedNotificationId();
    // With 7 already seen, another focus that still returns 7 ends here; a change to 9 or to none
    // goes on.
    if (opened == lastNotification)
        co_return;
    // Stored even when nobody listens, so a listener set later is not told of this change.
    lastNotification = opened;
    if (onLastNotification)
        onLastNotification(opened);
}

std::optional<services::PendingNotification> NotificationController::SendNotification(const std::string& title,
    const std::string& body, TimePoint deliveryTime, std::optional<int> badgeNumber, bool reschedule,
    const std::string& channelId, const std::string& smallIcon, const std::string& largeIcon)
{
    if (!manager) {
        engine::Debug::LogError(noManager);
        return std::nullopt;
    }
    std::optional<services::GameNotification> notification = manager->CreateNotification();
    if (!notification)
        return std::nullopt;
    notification->title = title;
    notification->body = body;
    notification->group = channelId.empty() ? ChannelId : channelId;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber)
        notification->badgeNumber = badgeNumber;

    std::optional<services::PendingNotification> pending = manager->ScheduleNotification(*notification);
    // The flag belongs to the pending record, which exists only once scheduling has succeeded.
    if (pending)
        pending->SetReschedule(reschedule);
    return pending;
}

void NotificationController::CancelNotification(int idNotification)
{
    if (manager)
        manager->CancelNotification(idNotification);
}

void NotificationController::DismissNotification(int idNotification)
{
    if (manager)
        manager->DismissNotification(idNotification);
}
