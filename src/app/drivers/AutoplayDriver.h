#pragma once

#include "app/drivers/MoveChooser.h"
#include "app/drivers/PlayerHand.h"

// Plays whole games like a player, through the input path: follows the tutorial's
// hand while it names a tile and a cell, then picks its own moves.
class AutoplayDriver {
public:
    AutoplayDriver(PlayerHand& input, unsigned seed) : input_(input), player_(seed) {}

    // Queues the next move when the board waits for one; false once the game is
    // over and has played out.
    bool Advance();

private:
    PlayerHand& input_;
    MoveChooser player_;
    long afterEnd_ = 0;
};
