#pragma once

#include "platform/services/notifications/GameNotification.h"

#include <functional>

namespace services {

// A scheduled notification as the manager answers it: the notification with its
// id, and whether it is to be scheduled again when its moment passes while the
// game is not running (otherwise such a notification is dropped as missed).
class PendingNotification {
public:
    using RescheduleChanged = std::function<void(int id, bool reschedule)>;

    PendingNotification(GameNotification notification, bool reschedule, RescheduleChanged onChanged);

    const GameNotification& Notification() const { return notification_; }
    bool Reschedule() const { return reschedule_; }
    // Kept with the schedule at once.
    void SetReschedule(bool reschedule);

private:
    GameNotification notification_;
    bool reschedule_;
    RescheduleChanged onChanged_;
};

}
