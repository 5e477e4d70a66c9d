#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace services {

// One notification kept in the desktop's schedule file.
struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string body;
    std::string group;
    std::chrono::system_clock::time_point deliveryTime{};
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
    // Shown late, at the next start, when its moment passed while the game was not running.
    bool reschedule = false;
    // Shown already; kept until it is dismissed or cancelled.
    bool shown = false;
};

}
