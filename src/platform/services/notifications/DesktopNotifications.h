#pragma once

#include "platform/services/notifications/NotificationSchedule.h"
#include "platform/services/notifications/NotificationsPlatform.h"
#include "platform/services/notifications/ReminderTimer.h"

#include "platform/io/BackgroundWriter.h"

#include <memory>
#include <optional>
#include <string>

namespace services {

// Local notifications on a desktop. The schedule lives in "notifications.json" in
// the data folder, rewritten whole and atomically after every change, on a thread of
// its own so that the frame never waits for the disk (the last change is written
// before the object ends); a file that cannot be read (not a schedule, a link, a
// directory, a FIFO, over NotificationSchedule::maxFileBytes) is kept aside and the
// schedule starts empty. Notifications that fall due while the
// game runs are shown through notify-send (a missing notify-send is a warning, the
// schedule goes on). One whose moment passed while the game was not running is
// shown at the next start when it is to be rescheduled, else dropped as missed.
// The notification the game was opened from is the one the command line names; it
// counts as shown from then on. With a timer, the delivery command shows what falls
// due while the game is closed (TakeDue).
class DesktopNotifications : public NotificationsPlatform {
public:
    struct Options {
        // From --opened-from-notification; ids that are not positive are ignored.
        std::optional<int> openedFrom;
        std::string program = "notify-send";
        std::string appName = "Ombrel";
        // The icon name the desktop's icon theme knows the game by.
        std::string icon = "ombrel";
        // Set to the next notification's moment after every change, so that what falls
        // due while the game is closed is shown too; none: only while it runs.
        std::shared_ptr<ReminderTimer> timer;
    };

    static constexpr const char* fileName = "notifications.json";

    DesktopNotifications();
    explicit DesktopNotifications(Options options);

    bool Initialize(const std::vector<NotificationChannel>& channels) override;
    bool Supported() const override { return true; }
    std::optional<int> Schedule(const GameNotification& notification, bool reschedule) override;
    void SetReschedule(int id, bool reschedule) override;
    void Cancel(int id) override;
    void Dismiss(int id) override;
    std::optional<int> OpenedFromNotification() const override { return options_.openedFrom; }
    void Deliver(TimePoint now) override;
    std::optional<TimePoint> NextDelivery() const override;
    void WaitForWrites() override;

    // For the delivery command, while the game is closed: loads the schedule, marks
    // every notification due by now as shown (it reaches the player now, whatever its
    // reschedule flag says), keeps that and sets the timer to the next one. What was
    // due, for the caller to show.
    std::vector<ScheduledNotification> TakeDue(TimePoint now);

    const NotificationSchedule& schedule() const { return schedule_; }

private:
    void Load();
    void Save();
    void Show(const ScheduledNotification& entry) const;
    void UpdateTimer();

    Options options_;
    std::string path_;
    NotificationSchedule schedule_;
    // The file could not be read just now (out of descriptors, an input/output error):
    // it is left as it is, and nothing of this run is written over it.
    bool unreadable_ = false;
    std::unique_ptr<io::BackgroundWriter> writer_; // made on the first change; last member, so it ends first
};

}
