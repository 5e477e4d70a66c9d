#pragma once

#include <string>

// Paths of the templates loaded from the game's resources.
struct ResourcePath {
    inline static const std::string Popups_PopupRate = "Popups/PopupRate";
};
