#pragma once

namespace content {

// Tile and board pictures are drawn at this many pixels per world unit.
constexpr float tilePixelsPerUnit = 128;
// Centre-to-corner size of a tile in world units: cells are 0.613 apart edge to
// edge, so this leaves a visible gap between neighbours.
constexpr float tileRadius = 0.57f;
// How much larger a picked tile is drawn, as if lifted towards the player.
constexpr float selectionLift = 1.12f;
// Screen pictures are drawn at 100 pixels per unit, the UI's reference density.
constexpr float uiPixelsPerUnit = 100;
// The size of the application icon the game itself shows (the window's icon).
constexpr int windowIconSize = 64;

}
