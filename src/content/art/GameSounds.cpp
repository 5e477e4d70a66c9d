/*
 * Each clip is built on its function's first call, when a lambda mixes tones and noise into a
 * Synth buffer and ToClip scales and converts the result. The static local then hands every later
 * caller that same clip, and C++ runs its initializer once even if threads race.
 */
#include "content/art/GameSounds.h"

#include "content/art/Synth.h"

namespace content {

namespace {

constexpr float peakLevel = 0.7f; // leaves headroom when several sounds play at once

}

std::shared_ptr<const engine::AudioClip> StartClickSound()
{
    static const auto clip = [] {
        Synth synth(0.09f);
        synth.AddTone({0, 0.09f, 560, 900, 1, 0.003f, 0.035f, {1, 0.25f, 0.08f}});
        return synth.ToClip("startClick", peakLevel);
    }();
    return clip;
}

std::shared_ptr<const engine::AudioClip> EndClickSound()
{
    static const auto clip = [] {
        Synth synth(0.1f);
        synth.AddTone({0, 0.1f, 320, 170, 1, 0.002f, 0.03f, {1, 0.35f, 0.1f}});
        // ToClip rescales the whole mix, so 0.3 only sets the noise against the tone's 1.
        synth.AddNoise(0, 0.012f, 0.3f, 0.35f);
        return synth.ToClip("endClick", peakLevel);
    }();
    return clip;
}

std::shared_ptr<const engine::AudioClip> AddScoreSound()
{
    static const auto clip = [] {
        // C6, E6 and G6 one after the other, each ringing on like a small bell.
        constexpr float notes[] = {1046.5f, 1318.5f, 1568.0f};
        constexpr float length = 0.36f;
        Synth synth(length);
        for (int i = 0; i < 3; ++i) {
            // Starts are 0, 0.065 and 0.13 s, and each note lasts until the buffer ends; a longer
            // one would be cut before its closing fade.
            const float start = 0.065f * static_cast<float>(i);
            synth.AddTone(
                {start, length - start, notes[i], notes[i], 1, 0.003f, i == 2 ? 0.13f : 0.08f, {1, 0.3f, 0.1f, 0.04f}});
        }
        return synth.ToClip("addScore", peakLevel);
    }();
    return clip;
}

std::shared_ptr<const engine::AudioClip> IncorrectSound()
{
    static const auto clip = [] {
        // The second bonk ends at 0.25 s, just inside the buffer.
        Synth synth(0.26f);
        // Odd harmonics give the bonks their buzz.
        for (const float start : {0.0f, 0.13f})
            synth.AddTone({start, 0.12f, 190, 140, 1, 0.004f, 0.05f, {1, 0, 0.35f, 0, 0.15f}});
        return synth.ToClip("incorrect", peakLevel);
    }();
    return clip;
}

}
