#include "content/art/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace content {

namespace {

// Every tone and burst ends with this fade, so no sound stops with a click.
constexpr float releaseSeconds = 0.006f;

std::size_t SampleAt(float seconds) { return static_cast<std::size_t>(std::max(0.0f, seconds) * Synth::sampleRate); }

// The level at a time into a sound: a linear rise, an exponential fall, and a short fade at its end.
float Envelope(float t, float duration, float attack, float decay)
{
    const float rise = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
    const float fall = t > attack ? std::exp(-(t - attack) / decay) : 1.0f;
    const float fade = std::clamp((duration - t) / releaseSeconds, 0.0f, 1.0f);
    return rise * fall * fade;
}

}

Synth::Synth(float seconds) : samples_(SampleAt(seconds)) {}

void Synth::AddTone(const Tone& tone)
{
    const std::size_t first = SampleAt(tone.start);
    const std::size_t last = std::min(samples_.size(), SampleAt(tone.start + tone.duration));
    // The pitch glides evenly in musical steps (geometrically in hertz): the same
    // factor every sample. The fall after the attack is a factor a sample too.
    const double glide = std::pow(static_cast<double>(tone.endHz) / tone.startHz,
        1.0 / (static_cast<double>(tone.duration) * sampleRate));
    const double fallStep = std::exp(-1.0 / (static_cast<double>(tone.decay) * sampleRate));
    double hz = tone.startHz;
    double phase = 0;
    double fall = 1;
    bool falling = false;
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / sampleRate;
        phase += 2 * std::numbers::pi * hz / sampleRate;
        hz *= glide;
        // The harmonics from the first: sin((k + 1) x) = 2 cos x sin(k x) - sin((k - 1) x).
        const double sine = std::sin(phase), twiceCosine = 2 * std::cos(phase);
        double current = sine, previous = 0;
        float value = 0;
        for (const float level : tone.harmonics) {
            value += level * static_cast<float>(current);
            const double next = twiceCosine * current - previous;
            previous = current;
            current = next;
        }
        if (t > tone.attack) {
            fall = falling ? fall * fallStep : std::exp(-(static_cast<double>(t) - tone.attack) / tone.decay);
            falling = true;
        }
        const float rise = tone.attack > 0 ? std::min(t / tone.attack, 1.0f) : 1.0f;
        const float fade = std::clamp((tone.duration - t) / releaseSeconds, 0.0f, 1.0f);
        samples_[i] += tone.amplitude * rise * static_cast<float>(fall) * fade * value;
    }
}

void Synth::AddNoise(float start, float duration, float amplitude, float brightness)
{
    const std::size_t first = SampleAt(start);
    const std::size_t last = std::min(samples_.size(), SampleAt(start + duration));
    std::uint32_t seed = 0x2545F491u; // fixed, so every build makes the same sound
    float smoothed = 0;
    for (std::size_t i = first; i < last; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1;
        smoothed += (white - smoothed) * std::clamp(brightness, 0.01f, 1.0f);
        const float t = static_cast<float>(i - first) / sampleRate;
        samples_[i] += amplitude * Envelope(t, duration, 0.0005f, duration / 3) * smoothed;
    }
}

std::shared_ptr<const engine::AudioClip> Synth::ToClip(const std::string& name, float peak) const
{
    float loudest = 0;
    for (const float s : samples_)
        loudest = std::max(loudest, std::fabs(s));
    const float scale = loudest > 0 ? peak * 32767 / loudest : 0;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    clip->channels = 1;
    clip->samples.reserve(samples_.size());
    for (const float s : samples_)
        clip->samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -32767.0f, 32767.0f))));
    return clip;
}

}
