#include "platform/backend/sdl/SdlLibrary.h"

#include "platform/backend/sdl/NoDisplayError.h"
#include "platform/engine/Debug.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cassert>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

bool running = false;

}

SdlLibrary::SdlLibrary()
{
    assert(!running && "one SDL backend at a time");
    // A touch is reported as a touch and a click as a click, never both: on the desktop
    // the engine itself lets the first finger act as the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // When frames are drawn in software, they go straight to the window instead of through
    // an OpenGL texture, which costs a GL context (tens of MB, and CPU where GL is software too).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw NoDisplayError("No display: SDL cannot start its video (" + reason + ").");
    }
    if (TTF_Init() != 0)
        Debug::LogError(std::string("The font library cannot start: ") + TTF_GetError() + "; texts are not drawn.");
    running = true;
}

SdlLibrary::~SdlLibrary()
{
    if (TTF_WasInit())
        TTF_Quit();
    SDL_Quit();
    running = false;
}

}
