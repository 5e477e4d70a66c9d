/*
 * Decides, each time it is called, whether the next move can be queued. Game over is looked at
 * first, then whether the board is waiting, then the tutorial's pair of cells, and only then a
 * move of its own choosing.
 */
#include "app/drivers/AutoplayDriver.h"

#include "app/main/GameProbe.h"

namespace {
// Frames left to run after game over, so that the end of the game plays out.
constexpr long framesAfterGameOver = 30;
}

bool AutoplayDriver::Advance()
{
    // The first 29 calls after game over return true and the 30th returns false.
    if (GameProbe::GameOver())
        return ++afterEnd_ < framesAfterGameOver;
    if (input_.busy() || !GameProbe::WaitsForInput())
        return true;
    const auto start = GameProbe::TutorialStart();
    const auto end = GameProbe::TutorialEnd();
    if (start && end) {
        input_.Tap(GameProbe::CellOnScreen(start->row, start->column));
        input_.Tap(GameProbe::CellOnScreen(end->row, end->column));
        return true;
    }
    const auto move = player_.ChooseMove(GameProbe::Values());
    if (!move) {
        // No tile can move just now, so one frame is let pass before the board is looked at again.
        input_.Idle(1);
        return true;
    }
    const auto from = GameProbe::CellOnScreen(move->from.row, move->from.column);
    const auto to = GameProbe::CellOnScreen(move->to.row, move->to.column);
    if (move->drag)
        input_.Drag(from, to);
    else {
        input_.Tap(from);
        input_.Tap(to);
    }
    return true;
}
