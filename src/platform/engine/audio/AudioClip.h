/*
 * Holds a sound's samples and works out its duration in seconds.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: interleaved 16-bit samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    float length() const
    {
        // Samples count all channels: 88200 at 44100 with 2 channels last 1 second.
        return sampleRate > 0 && channels > 0
            ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels)
            : 0;
    }
};

}
