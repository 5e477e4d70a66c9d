#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/routines/Routine.h"
#include "platform/services/notifications/NotificationsManager.h"
#include "platform/services/notifications/PendingNotification.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Sets the notifications manager up with the reminder channel, tells its listener
// when the notification that opened the game changes, and wraps scheduling.
class NotificationController : public engine::Component {
    ENGINE_COMPONENT(NotificationController)
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Group of a notification that names no channel.
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ReminderChannelId = "reminder_channel1";

    // Schedules a notification; the pending record, or none when the platform has none.
    std::optional<services::PendingNotification> SendNotification(const std::string& title, const std::string& body,
        TimePoint deliveryTime, std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
        const std::string& channelId = "", const std::string& smallIcon = "", const std::string& largeIcon = "");
    void CancelNotification(int idNotification);
    void DismissNotification(int idNotification);

    // Told when the notification that opened the game changes (none: not opened from one).
    std::function<void(std::optional<int>)> onLastNotification;
    // Told once the manager is initialised.
    std::function<void()> OnInitialized;

    // Editor setting: the package's manager that does the platform work.
    engine::Ref<services::NotificationsManager> manager;

protected:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Routine ReportLastNotification(bool hasFocus);

    // Starts at -1, not empty, so that the first focus of every run is reported.
    std::optional<int> lastNotification = -1;
    // The focus sequence under way, if any: a new focus change replaces it.
    engine::Coroutine focusSequence_;
};
