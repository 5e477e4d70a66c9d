#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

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
constexpr int trailOrder = 2; // set by the tile itself on its first frame
constexpr int labelOrder = 4; // numbers stay above moving tiles (order 3)
constexpr int handOrder = 50;
constexpr int messageOrder = 60;

// Tile numbers and trails.
constexpr float tileNumberHeight = 0.46f;
constexpr float trailTime = 0.15f;
constexpr float trailWidth = 0.55f;

// The notice shown when no free path leads to the chosen cell.
constexpr engine::Vector3 messagePosition{0, 4.65f, 0};
inline constexpr const char* messageText = "No free path to that cell";

// The settings menu, in canvas units of the 1080 x 1920 canvas: the settings and back
// buttons share the top right corner, clear of the score labels; the items drop one
// menuDistance apart below them, the lowest ending well above the board's foot.
constexpr engine::Vector2 menuCorner{-80, -78};
constexpr float menuButtonDiameter = 120;
constexpr float menuDistance = 150;
constexpr float menuSpeed = 2400;

// The question the menu's reset item and Ctrl+N ask before the board is thrown away.
inline constexpr const char* resetQuestion = "Start a new game? This board will be lost.";

// The help panel, left of the menu's column so that both show at once.
constexpr engine::Vector2 helpPosition{-86, -40};
constexpr engine::Vector2 helpSize{860, 1360};
inline constexpr const char* helpTitle = "How to play";
inline constexpr const char* helpText =
    "Pick a tile, then an empty cell: the tile travels there along a free path of empty cells.\n\n"
    "Four or more equal tiles that touch merge into one tile of four times the value.\n\n"
    "The game ends when the board is full.\n\n"
    "Keys: arrows or Q W E / A S D move the cell cursor, Enter or Space picks and drops, "
    "Tab moves the focus, Ctrl+N starts anew, F1 shows this help, Escape closes or goes home.";

// The game-over popup.
constexpr engine::Vector2 gameOverSize{860, 720};
inline constexpr const char* gameOverTitle = "Game over";

// The cover shown while an advert loads on a return to the game.
inline constexpr const char* adsLoadingText = "Loading...";

}
