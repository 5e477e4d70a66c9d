#pragma once

#include "platform/services/notifications/ReminderUnits.h"

#include "platform/io/BackgroundWriter.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

// Keeps a per-user systemd timer that runs the game's delivery command at the next
// reminder's moment, so that reminders reach a player who has closed the game. The
// units are written into the user's unit folder and handed to the user's service
// manager through systemctl, on a thread of their own (the frame never waits for
// systemd); only the newest moment asked for is acted on. Without a user service
// manager (or when it refuses the units) the log says once that reminders show only
// while the game runs, and the timer is left alone for the rest of the run.
class ReminderTimer {
public:
    using TimePoint = ReminderUnits::TimePoint;

    struct Setup {
        std::string program;    // the game binary, absolute
        std::string dataFolder; // passed to the delivery command
        // The user units' folder; none: there is no place for them.
        std::optional<std::string> unitFolder;
        // The user manager's private socket, there whenever a user manager runs;
        // none: the session has no user manager.
        std::optional<std::string> managerSocket;
        std::string systemctl = "systemctl";
    };

    // The setup of this session: the folders from XDG_CONFIG_HOME / HOME and
    // XDG_RUNTIME_DIR.
    static Setup SessionSetup(std::string program, std::string dataFolder);

    explicit ReminderTimer(Setup setup);
    // Finishes the change under way and the newest one asked for.
    ~ReminderTimer();
    ReminderTimer(const ReminderTimer&) = delete;
    ReminderTimer& operator=(const ReminderTimer&) = delete;

    // Runs the delivery command at that moment, or at no moment (the timer and its
    // units are removed). Returns at once. Frame thread only.
    void Set(std::optional<TimePoint> moment);
    // Waits until the newest moment asked for is in place.
    void Flush();

    const ReminderUnits& units() const { return units_; }

private:
    // Whether the log has said that reminders show only while the game runs.
    struct Told {
        std::atomic<bool> once = false;
    };

    io::Result<void> Apply(const std::string& timerText) const;
    io::Result<void> Install(const std::string& timerText) const;
    io::Result<void> Remove() const;
    io::Result<void> Systemctl(const std::vector<std::string>& arguments) const;

    Setup setup_;
    ReminderUnits units_;
    std::optional<std::string> serviceText_;
    std::string timerPath_;
    std::string servicePath_;
    // What was last asked for ("" for no timer); none before the first request of the run.
    std::optional<std::string> asked_;
    std::shared_ptr<Told> told_ = std::make_shared<Told>();
    std::unique_ptr<io::BackgroundWriter> worker_; // last member, so it ends first
};

}
