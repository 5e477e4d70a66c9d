#include "app/drivers/WindowAutoplay.h"

#include "app/main/GameProbe.h"

bool WindowAutoplay::Advance()
{
    if (!playing_)
        return false;
    // The board comes with the play screen's first frame.
    if (GameProbe::Board())
        sawBoard_ = true;
    else if (sawBoard_)
        playing_ = false;
    if (playing_)
        playing_ = player_.Advance();
    hand_.Feed();
    return playing_;
}
