#pragma once

#include "platform/engine/loop/PlatformEvent.h"

#include <SDL.h>

namespace engine {

// The engine's key for an SDL key; KeyCode::None for keys the game does not know.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

}
