#pragma once

#include "platform/engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

// A short mono sound put together from tones and noise at 44.1 kHz, then made a
// 16-bit clip.
class Synth {
public:
    static constexpr int sampleRate = 44100;

    struct Tone {
        float start = 0;    // seconds
        float duration = 0; // seconds, release included
        float startHz = 440;
        float endHz = 440; // the pitch glides there over the duration
        float amplitude = 1;
        float attack = 0.004f;           // seconds to full level
        float decay = 0.1f;              // seconds for the level to fall to 1/e
        std::vector<float> harmonics{1}; // level of the 1st, 2nd, 3rd ... harmonic
    };

    explicit Synth(float seconds);

    void AddTone(const Tone& tone);
    // A burst of filtered noise (a click's transient); brightness 0 dull to 1 hissing.
    void AddNoise(float start, float duration, float amplitude, float brightness);

    // The sound scaled so its loudest sample is `peak` of full scale.
    std::shared_ptr<const engine::AudioClip> ToClip(const std::string& name, float peak) const;

private:
    std::vector<float> samples_;
};

}
