#pragma once

#include "platform/engine/audio/AudioClip.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace engine {

// Plays clips by mixing them itself on an SDL audio device (16-bit stereo at 44.1 kHz;
// SDL converts for the hardware). Without a sound device it falls back to SDL's
// silent driver (one warning), so the game runs on unchanged. With no sound card and
// no sound server, and no driver asked for, it goes silent without trying.
//
// The device is let go after some seconds without sound, so that a quiet game keeps
// no audio thread awake; the next clip opens it again. The caller says when (see
// CloseTime), as the frame loop knows when it is about to sleep.
class SdlAudio {
public:
    // Seconds of silence after which the device is let go.
    static constexpr double closeAfterSilence = 10;
    static constexpr double never = std::numeric_limits<double>::infinity();

    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Plays the clip once over whatever plays; volume 0 to 1. Times are on the
    // caller's clock, in seconds.
    void Play(const AudioClip& clip, float volume, double now);
    // False when no device could be opened at all (then nothing plays).
    bool open() const { return available_; }
    // Whether the device is open now, and the clips sounding on it.
    bool deviceOpen() const { return device_ != 0; }
    int playing();
    // When the device is due to be let go: closeAfterSilence after the last clip
    // ends; never while it is closed.
    double CloseTime() const { return device_ ? soundEndsAt_ + closeAfterSilence : never; }
    // Lets the device go if CloseTime has come (nothing plays any more then).
    void CloseIfSilent(double now);

private:
    // A clip converted to the mixing format; voices point into samples.
    struct Converted {
        const std::int16_t* source = nullptr; // the clip's samples it was made from
        std::size_t sourceCount = 0;
        std::vector<std::int16_t> samples;
    };
    struct Voice {
        const std::vector<std::int16_t>* samples = nullptr;
        std::size_t position = 0;
        int volume = 0; // 0 to 256
    };
    static constexpr int mostVoices = 64;

    bool Open();
    bool OpenDevice();
    void CloseDevice();
    const std::vector<std::int16_t>* SamplesFor(const AudioClip& clip);
    // The device's callback, on SDL's audio thread.
    static void Mix(void* self, Uint8* stream, int length);

    bool available_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::array<Voice, mostVoices> voices_{};
    std::vector<std::int32_t> sum_; // the callback's buffer, sized when the device opens
    // Before any clip: the device opened to learn whether sound works is let go at
    // the first chance.
    double soundEndsAt_ = -closeAfterSilence;
    // Keyed by the clip's address; the sample pointer and count tell a clip that
    // replaced a freed one at the same address.
    std::unordered_map<const AudioClip*, Converted> chunks_;
};

}
