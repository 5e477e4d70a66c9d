#pragma once

#include "app/drivers/MoveChooser.h"
#include "platform/engine/math/Vector2.h"

#include <optional>

class BoardScript;

// What the command-line drivers may look at: the play screen as a player sees it.
class GameProbe {
public:
    // The board of the current screen, once it has built its grid; else none.
    static BoardScript* Board();
    // Whether the board waits for the player (not moving, merging or dropping tiles).
    static bool WaitsForInput();
    static bool GameOver();
    static MoveChooser::Grid Values();
    // Where a cell's centre is on the screen: pixels from the top-left corner.
    static engine::Vector2 CellOnScreen(int row, int column);
    // While the tutorial shows and its step names them: the tile to pick, the cell to reach.
    static std::optional<MoveChooser::Cell> TutorialStart();
    static std::optional<MoveChooser::Cell> TutorialEnd();
    static bool TutorialShowing();
};
