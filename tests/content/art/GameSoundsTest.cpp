/*
 * Measures the generated sound clips instead of comparing them with stored ones. Pitch is
 * estimated by counting sign changes and loudness by averaging short windows; the tests then check
 * length, level and quiet ends, and how the sounds relate to each other. Both helpers treat a
 * sample index as a moment in time, which holds because the clips have one channel.
 */
#include "content/art/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace content {
namespace {

// Sign changes per second over a stretch of the clip: twice the pitch of a clean tone.
float Crossings(const engine::AudioClip& clip, float from, float to)
{
    const auto first = static_cast<std::size_t>(from * static_cast<float>(clip.sampleRate));
    // The end is cut to the clip but the division below still uses the full stretch, so a stretch
    // running past the end gives too low a rate.
    const auto last = std::min(clip.samples.size(), static_cast<std::size_t>(to * static_cast<float>(clip.sampleRate)));
    int changes = 0;
    // Starts one sample in because each step looks back at the one before. Zero counts as
    // positive, so silence adds no changes. A clean 440 Hz tone gives about 880 per second.
    for (std::size_t i = first + 1; i < last; ++i)
        changes += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return static_cast<float>(changes) / (to - from);
}

// Loudness (root mean square) of 10 ms windows.
std::vector<float> Loudness(const engine::AudioClip& clip)
{
    std::vector<float> windows;
    // At 44100 samples per second this is 441 samples; a shorter remainder at the end of the clip
    // is left out.
    const std::size_t window = static_cast<std::size_t>(clip.sampleRate / 100);
    for (std::size_t start = 0; start + window <= clip.samples.size(); start += window) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i)
            sum += double(clip.samples[i]) * clip.samples[i];
        windows.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    return windows;
}

TEST(GameSoundsTest, ClipsAreShortCleanAndNamedForTheGame)
{
    struct Case {
        std::function<std::shared_ptr<const engine::AudioClip>()> make;
        const char* name;
        float shortest, longest;
    };
    for (const Case& c : {Case{StartClickSound, "startClick", 0.05f, 0.15f}, Case{EndClickSound, "endClick", 0.05f, 0.15f},
             Case{AddScoreSound, "addScore", 0.25f, 0.45f}, Case{IncorrectSound, "incorrect", 0.15f, 0.35f}}) {
        SCOPED_TRACE(c.name);
        const auto clip = c.make();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip, c.make()) << "made once";
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GE(clip->length(), c.shortest);
        EXPECT_LE(clip->length(), c.longest);
        // Samples are widened to int first, so that -32768 has a positive counterpart.
        int loudest = 0;
        for (const std::int16_t s : clip->samples)
            loudest = std::max(loudest, std::abs(int(s)));
        EXPECT_GT(loudest, 32767 * 0.5) << "audible";
        EXPECT_LT(loudest, 32767 * 0.9) << "headroom, no clipping";
        // No click at either end: it starts from silence and fades out to it.
        EXPECT_LT(std::abs(int(clip->samples.front())), 330);
        // About the last third of a millisecond, since one quiet sample could be a wave just
        // passing through zero. The limit of 330 is roughly 1% of full scale.
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_LT(std::abs(int(clip->samples[clip->samples.size() - 1 - i])), 330) << "end " << i;
    }
}

TEST(GameSoundsTest, SoundsMeanWhatTheyAreFor)
{
    const auto pick = StartClickSound(), drop = EndClickSound(), merge = AddScoreSound(), refusal = IncorrectSound();
    EXPECT_GT(Crossings(*pick, 0.045f, 0.07f), Crossings(*pick, 0.005f, 0.03f) * 1.2f) << "the pick rises";
    EXPECT_GT(Crossings(*pick, 0, 0.06f), Crossings(*drop, 0, 0.06f) * 1.5f) << "the drop is lower";
    EXPECT_LT(Crossings(*refusal, 0, 0.1f), Crossings(*drop, 0, 0.1f)) << "the refusal is lowest";
    EXPECT_GT(Crossings(*merge, 0.2f, 0.3f), Crossings(*merge, 0.005f, 0.06f) * 1.3f) << "the chime climbs in notes";

    // The refusal is two bonks with a gap between them.
    const std::vector<float> level = Loudness(*refusal);
    const float loudest = *std::max_element(level.begin(), level.end());
    int bonks = 0;
    bool loud = false;
    for (const float l : level) {
        if (!loud && l > loudest * 0.5f)
            ++bonks;
        // Two thresholds keep a wobbling level from counting twice: a bonk starts above half the
        // peak and ends only at a tenth of it or less. With a peak of 1000, the levels 600, 200,
        // 550, 90, 600 count as two, because 200 does not end the first.
        loud = l > (loud ? loudest * 0.1f : loudest * 0.5f);
    }
    EXPECT_EQ(bonks, 2);
}

}
}
