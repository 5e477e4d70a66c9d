#pragma once

#include "app/drivers/AutoplayBackend.h"
#include "app/drivers/AutoplayDriver.h"
#include "app/drivers/PlayerHand.h"

// The computer playing in a window: its hand on the window's backend, which the
// game's engine is given, and the player that moves it.
class WindowAutoplay {
public:
    WindowAutoplay(engine::Backend& window, unsigned seed) : backend_(window), hand_(backend_.hand()), player_(hand_, seed)
    {
    }

    // The backend the game runs on.
    engine::Backend& backend() { return backend_; }
    // Before each frame: queues the next move when the board waits for one and hands
    // the frame's events over. False once it has stopped for good: the game is over
    // and has played out, or the player left the board's screen.
    bool Advance();

private:
    AutoplayBackend backend_;
    PlayerHand hand_;
    AutoplayDriver player_;
    bool sawBoard_ = false;
    bool playing_ = true;
};
