#pragma once

#include <SDL.h>
#include "platform/backend/sdl/TtfLibrary.h"

#include <memory>

namespace engine {

// Owning handles for the SDL objects the backend keeps, so each is released once
// and in the order its owner's members are declared.
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const
    {
        // A font exists only once the library is loaded.
        if (const TtfFunctions* ttf = TtfLibrary::System().Get())
            ttf->CloseFont(font);
    }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlFontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

}
