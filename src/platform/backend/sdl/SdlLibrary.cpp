#include "platform/backend/sdl/SdlLibrary.h"

#include "platform/backend/sdl/NoDisplayError.h"
#include "platform/backend/sdl/TtfLibrary.h"
#include "platform/engine/system/Debug.h"

#include <SDL.h>

#include <cassert>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

bool running = false;

// The game reads keys, never typed text, so the X input method SDL opens at start
// needs no compose table; reading the locale's (thousands of lines) is a good part
// of SDL's start. An empty one is named for SDL's start only, then the user's
// setting is put back, so programs the game opens later keep it.
class EmptyComposeTableDuringStart {
public:
    EmptyComposeTableDuringStart()
    {
        if (const char* value = std::getenv(kName))
            previous_ = value;
        setenv(kName, "/dev/null", 1);
    }
    ~EmptyComposeTableDuringStart()
    {
        if (previous_)
            setenv(kName, previous_->c_str(), 1);
        else
            unsetenv(kName);
    }
    EmptyComposeTableDuringStart(const EmptyComposeTableDuringStart&) = delete;
    EmptyComposeTableDuringStart& operator=(const EmptyComposeTableDuringStart&) = delete;

private:
    static constexpr const char* kName = "XCOMPOSEFILE";
    std::optional<std::string> previous_;
};

bool StartSdl()
{
    const EmptyComposeTableDuringStart composeTable;
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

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
    if (!StartSdl()) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw NoDisplayError("No display: SDL cannot start its video (" + reason + ").");
    }
    running = true;
}

SdlLibrary::~SdlLibrary()
{
    // The font library, if any text opened it, ends with the backend; the next backend
    // starts it again.
    if (const TtfFunctions* ttf = TtfLibrary::System().IfLoaded(); ttf && ttf->WasInit())
        ttf->Quit();
    SDL_Quit();
    running = false;
}

}
