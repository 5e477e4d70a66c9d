#pragma once

#include "platform/engine/Vector3.h"

// The play screen's authored values, in one place.
namespace content::PlaySceneSettings {

// Camera: 16 world units of height, about 9 of width on a 9:16 screen.
constexpr float cameraSize = 8.0f;
// The board object; the grid's centre (2.3, 3.94 in board units) lands at (0, -0.6).
constexpr engine::Vector3 boardPosition{-2.3f, -4.54f, 0};

// Board (world units per second, and the value removed from the board).
constexpr int speedMove = 12;
constexpr int maxValueOfCell = 1024;
// Tiles: duration of the glide of a merging group.
constexpr float timeToReachTarget = 0.12f;
// Score: time constant of the counting label.
constexpr float timeToComplete = 0.5f;
// "+N" label: drawing order and rise time.
constexpr int efxSortingOrder = 99;
constexpr float timeShowEfxScore = 1.0f;

// Drawing orders of the board's pictures.
constexpr int plateOrder = -10;
constexpr int trailOrder = 2;   // set by the tile itself on its first frame
constexpr int labelOrder = 4;   // numbers stay above moving tiles (order 3)
constexpr int handOrder = 50;
constexpr int messageOrder = 60;

// Tile numbers and trails.
constexpr float tileNumberHeight = 0.46f;
constexpr float trailTime = 0.15f;
constexpr float trailWidth = 0.55f;

// The notice shown when no free path leads to the chosen cell.
constexpr engine::Vector3 messagePosition{0, 4.65f, 0};
inline constexpr const char* messageText = "No free path to that cell";

}
