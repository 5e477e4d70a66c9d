#pragma once

#include <SDL_ttf.h>

#include <atomic>
#include <mutex>
#include <string>

namespace engine {

// The functions of SDL_ttf the backend calls.
struct TtfFunctions {
    int (*Init)();
    void (*Quit)();
    int (*WasInit)();
    TTF_Font* (*OpenFont)(const char* file, int ptsize);
    TTF_Font* (*OpenFontRW)(SDL_RWops* source, int freesrc, int ptsize);
    void (*CloseFont)(TTF_Font* font);
    void (*SetFontHinting)(TTF_Font* font, int hinting);
    int (*SetFontSize)(TTF_Font* font, int ptsize);
    int (*FontLineSkip)(const TTF_Font* font);
    int (*SizeUTF8)(TTF_Font* font, const char* text, int* w, int* h);
    SDL_Surface* (*RenderUTF8_Blended)(TTF_Font* font, const char* text, SDL_Color fg);
};

// SDL_ttf with its font stack (FreeType, HarfBuzz, GLib and theirs), opened at run
// time rather than linked: the game's start then need not wait for them, as a
// thread opens and starts them while the window shows its first picture. Loading
// (with SDL_ttf's start) happens once, from whichever thread asks first (the others
// wait for it); afterwards the functions are read from any thread.
class TtfLibrary {
public:
    // fileName: what the dynamic loader is asked for.
    explicit TtfLibrary(std::string fileName);
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

    // The system's SDL_ttf ("libSDL2_ttf-2.0.so.0"), shared by the whole process.
    static const TtfLibrary& System();

    // Loads and starts the library on the first call. Nothing when it cannot be used;
    // failure() then tells why.
    const TtfFunctions* Get() const;
    // The functions if they are loaded already, without loading them.
    const TtfFunctions* IfLoaded() const { return loaded_.load() ? &functions_ : nullptr; }
    // "... could not load ..." once Get() has found nothing.
    const std::string& failure() const { return failure_; }

private:
    void Load() const;

    std::string fileName_;
    mutable std::once_flag once_;
    mutable TtfFunctions functions_{};
    mutable std::atomic<bool> loaded_{false};
    mutable std::string failure_;
};

}
