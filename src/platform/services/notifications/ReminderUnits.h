#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// The texts of the systemd user units that show the reminders while the game is
// closed: a service that runs the game's delivery command on one data folder, and
// a timer that starts it at the next reminder's moment. Each data folder has units
// of its own, named after a hash of its path.
class ReminderUnits {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The units for this program (an absolute path) and data folder (made absolute).
    ReminderUnits(std::string program, std::string dataFolder);

    // "ombrel-reminders-<16 hex digits>", without the ".timer" or ".service".
    const std::string& Name() const { return name_; }
    // The service's text; none when a path cannot be written into a unit file (it is
    // not UTF-8).
    std::optional<std::string> ServiceText() const;
    // The timer's text for a reminder due at that moment (rounded up to the second,
    // so that it never runs before the reminder is due).
    std::string TimerText(TimePoint moment) const;

    // One argument of a unit's command line, quoted so that systemd reads it back as
    // it is (no specifier, variable or escape in it acts); none when it is not UTF-8.
    static std::optional<std::string> Quote(std::string_view argument);
    // The folder of the player's own user units: $XDG_CONFIG_HOME/systemd/user, or
    // ~/.config/systemd/user; none without an absolute folder to put it in.
    static std::optional<std::string> UserUnitFolder(const char* xdgConfigHome, const char* home);

private:
    std::string program_;
    std::string dataFolder_;
    std::string name_;
};

}
