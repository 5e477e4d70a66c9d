#pragma once

#include <SDL.h>

namespace engine::testing {

// Runs the backend on SDL's invisible video driver with the software renderer and
// the silent sound driver, unless the environment names others. Called before each
// backend is made: SDL forgets its hints when it stops.
inline void UseHeadlessSdl()
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

}
