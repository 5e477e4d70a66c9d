#pragma once

#include "platform/engine/math/Color.h"

#include <SDL.h>

namespace engine {

// An engine colour (0 to 1 a channel) as SDL's 8-bit colour.
SDL_Color ToSdlColor(Color color);

}
