#pragma once

#include "platform/engine/math/Color.h"

#include <array>
#include <string>

namespace content {

// The tile values, smallest first.
constexpr std::array<int, 11> tileValues{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};

// Position of a value in tileValues (an invalid value is a programming error; it
// is answered with the nearest smaller tile).
std::size_t TileIndex(int value);
// The name of a tile's picture in the art pack ("tile16"), that of the nearest
// smaller tile for an invalid value.
std::string TilePictureName(int value);

// The colour of a tile. Neighbouring values alternate between light and deep
// colours, each with its own hue, so that they stay apart for colour-blind
// players; the number on the tile remains the main cue.
engine::Color TileColor(int value);
// The colour of the number drawn on that tile: dark on light tiles, white on deep
// ones, at a contrast of at least 4.5:1.
engine::Color TileTextColor(int value);

// Colours the board and screens are painted in.
constexpr engine::Color tileTextDark = engine::Color::FromRgb(0x202238);
constexpr engine::Color tileTextLight = engine::Color::white();
constexpr engine::Color backgroundColor = engine::Color::FromRgb(0x171A2C);
constexpr engine::Color boardPlateColor = engine::Color::FromRgb(0x30375F);

}
