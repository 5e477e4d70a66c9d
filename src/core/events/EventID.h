#pragma once

#include <cstdint>

// The events of the play screen (parameter type in brackets).
enum class EventID : std::int32_t {
    None = 0,
    isShowMenuSetting = 1, // (bool) the settings menu was opened or closed
    addScore = 2,          // (std::int32_t) points were scored on the board
    resetBoard = 3,        // the player asked for a new game
    saveData = 4,          // the board must be saved now
    finished = 5           // the game is over
};
