#pragma once

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/engine/AudioClip.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Plays clips through SDL_mixer. Without a sound device it falls back to SDL's
// silent driver (one warning), so the game runs on unchanged. With no sound card
// and no sound server, and no driver asked for, it goes silent without trying.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Plays the clip once on a free channel; volume 0 to 1.
    void Play(const AudioClip& clip, float volume);
    // False when the mixer could not be opened at all (then nothing plays).
    bool open() const { return open_; }

private:
    // A clip converted to the device's format. The chunk points into data.
    struct Converted {
        const std::int16_t* samples = nullptr;
        std::size_t sampleCount = 0;
        std::vector<Uint8> data;
        SdlChunkPtr chunk;
    };

    bool Open();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();

    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    // Keyed by the clip's address; the sample pointer and count tell a clip that
    // replaced a freed one at the same address.
    std::unordered_map<const AudioClip*, Converted> chunks_;
};

}
