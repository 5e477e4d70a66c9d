#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace services {

class NotificationsManager;

// A local notification being prepared for scheduling. The id is given by the
// platform when the notification is scheduled, and cannot be set by the game.
class GameNotification {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    std::string title;
    std::string body;
    // The channel the notification belongs to.
    std::string group;
    TimePoint deliveryTime{};
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;

    const std::optional<int>& Id() const { return id_; }

private:
    friend class NotificationsManager;
    std::optional<int> id_;
};

}
