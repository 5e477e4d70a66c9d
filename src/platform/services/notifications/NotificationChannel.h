#pragma once

#include <string>

namespace services {

// A group of notifications the player can tune as one (Android's channels). Only
// the id, name and description are chosen by the game; the rest keeps the
// platform's defaults.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

}
