#include "platform/backend/sdl/TtfLibrary.h"

#include <dlfcn.h>

#include <type_traits>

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
    void* const library = dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        failure_ = "could not load " + fileName_ + " (" + (why ? why : "unknown reason") + ")";
        return;
    }
    bool complete = true;
    const auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        if (!function && complete) {
            complete = false;
            failure_ = fileName_ + " has no " + name;
        }
    };
    TtfFunctions& f = functions_;
    resolve(f.Init, "TTF_Init");
    resolve(f.Quit, "TTF_Quit");
    resolve(f.WasInit, "TTF_WasInit");
    resolve(f.OpenFont, "TTF_OpenFont");
    resolve(f.OpenFontRW, "TTF_OpenFontRW");
    resolve(f.CloseFont, "TTF_CloseFont");
    resolve(f.SetFontHinting, "TTF_SetFontHinting");
    resolve(f.SetFontSize, "TTF_SetFontSize");
    resolve(f.FontLineSkip, "TTF_FontLineSkip");
    resolve(f.SizeUTF8, "TTF_SizeUTF8");
    resolve(f.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    if (!complete) {
        dlclose(library);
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
