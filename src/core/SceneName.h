#pragma once

#include <string>

// Names of the game's screens.
struct SceneName {
    inline static const std::string homeScene = "HomeScene";
    inline static const std::string playScene = "PlayScene";
};
