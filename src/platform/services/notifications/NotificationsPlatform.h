#pragma once

#include "platform/services/notifications/GameNotification.h"
#include "platform/services/notifications/NotificationChannel.h"

#include <memory>
#include <optional>
#include <vector>

namespace services {

// The system side of local notifications: where scheduled notifications are kept
// and how they reach the player. Reached through ServiceLocator<NotificationsPlatform>;
// the game talks to it through the NotificationsManager component. Frame thread only.
class NotificationsPlatform {
public:
    using TimePoint = GameNotification::TimePoint;

    virtual ~NotificationsPlatform() = default;

    // Sets up the given channels and loads what is scheduled; false when the
    // platform cannot take notifications now (the manager then stays uninitialised).
    virtual bool Initialize(const std::vector<NotificationChannel>& channels) = 0;
    // Whether this platform shows notifications at all.
    virtual bool Supported() const = 0;
    // Schedules the notification; its id (positive, unique among those kept), or
    // none when it could not be scheduled.
    virtual std::optional<int> Schedule(const GameNotification& notification, bool reschedule) = 0;
    // Changes the reschedule flag of a scheduled notification; unknown ids are ignored.
    virtual void SetReschedule(int id, bool reschedule) = 0;
    // Forgets a scheduled or shown notification.
    virtual void Cancel(int id) = 0;
    // Removes a notification that has been shown.
    virtual void Dismiss(int id) = 0;
    // The notification the player opened the game from, or none.
    virtual std::optional<int> OpenedFromNotification() const = 0;
    // Called every frame once initialised: shows what has fallen due by now.
    virtual void Deliver(TimePoint now) = 0;
    // When the earliest notification still to be shown falls due, so that a still
    // game wakes for it; none when nothing waits (or the system shows them itself).
    virtual std::optional<TimePoint> NextDelivery() const { return std::nullopt; }
    // Waits until what the platform keeps on disk is written; called as the game ends.
    virtual void WaitForWrites() {}

    // The desktop's: a schedule file in the data folder, shown through notify-send.
    static std::shared_ptr<NotificationsPlatform> CreateDesktop();
};

}
