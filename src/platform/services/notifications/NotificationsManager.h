#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/services/notifications/GameNotification.h"
#include "platform/services/notifications/NotificationChannel.h"
#include "platform/services/notifications/PendingNotification.h"

#include <optional>
#include <vector>

namespace services {

class NotificationsPlatform;

// The notifications package's manager: the scene component through which the game
// sets up channels, schedules, cancels and dismisses local notifications and learns
// which one opened the game. It works on the registered NotificationsPlatform and
// lets it show, every frame, what has fallen due.
class NotificationsManager : public engine::Component {
    ENGINE_COMPONENT(NotificationsManager)
public:
    // Sets the platform up with these channels; whether it is now initialised.
    bool Initialize(const std::vector<NotificationChannel>& channels);
    bool Initialized() const { return initialized_; }

    // A fresh notification to fill in, or none on a platform without notifications.
    std::optional<GameNotification> CreateNotification() const;
    // Schedules it: the pending record with the notification's id, or none.
    std::optional<PendingNotification> ScheduleNotification(const GameNotification& notification);
    // Cancels a scheduled notification.
    void CancelNotification(int id);
    // Removes a notification that has been shown.
    void DismissNotification(int id);
    // The notification the player opened the game from, or none (also before initialisation).
    std::optional<int> LastRespondedNotificationId() const;

protected:
    void Update() override;
    // The real time at which the platform's next notification falls due.
    double NextWorkTime() const override;

private:
    static NotificationsPlatform& Platform();

    bool initialized_ = false;
};

}
