#pragma once

#include <cstdint>

// The game's sound effects.
enum class SoundsGame : std::int32_t { addScore = 0, endClick = 1, startClick = 2, incorrect = 3 };
