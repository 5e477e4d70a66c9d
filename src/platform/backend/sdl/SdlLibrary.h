#pragma once

namespace engine {

// SDL's video and event parts and SDL_ttf, started for the backend's lifetime.
// Only one may exist at a time, since stopping it stops SDL for the process.
class SdlLibrary {
public:
    // Throws NoDisplayError, with SDL's reason, when no video driver starts.
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

}
