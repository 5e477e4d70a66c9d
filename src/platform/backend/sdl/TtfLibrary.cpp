#include "platform/backend/sdl/TtfLibrary.h"

#include "platform/io/DynamicLibrary.h"

namespace engine {

TtfLibrary::TtfLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

const TtfLibrary& TtfLibrary::System()
{
    static const TtfLibrary library("libSDL2_ttf-2.0.so.0");
    return library;
}

const TtfFunctions* TtfLibrary::Get() const
{
    std::call_once(once_, [this] { Load(); });
    return loaded_.load() ? &functions_ : nullptr;
}

// The library stays loaded for the rest of the process, as fonts may outlive any
// one user of it.
void TtfLibrary::Load() const
{
    io::DynamicLibrary library(fileName_);
    TtfFunctions& f = functions_;
    library.Resolve(f.Init, "TTF_Init");
    library.Resolve(f.Quit, "TTF_Quit");
    library.Resolve(f.WasInit, "TTF_WasInit");
    library.Resolve(f.OpenFont, "TTF_OpenFont");
    library.Resolve(f.OpenFontRW, "TTF_OpenFontRW");
    library.Resolve(f.CloseFont, "TTF_CloseFont");
    library.Resolve(f.SetFontHinting, "TTF_SetFontHinting");
    library.Resolve(f.SetFontSize, "TTF_SetFontSize");
    library.Resolve(f.FontLineSkip, "TTF_FontLineSkip");
    library.Resolve(f.SizeUTF8, "TTF_SizeUTF8");
    library.Resolve(f.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    if (!library.complete()) {
        failure_ = library.failure();
        return;
    }
    // Started here too, so that FreeType's own start is the loading thread's work.
    if (f.Init() != 0) {
        failure_ = fileName_ + " cannot start: " + SDL_GetError();
        return;
    }
    loaded_ = true;
}

}
