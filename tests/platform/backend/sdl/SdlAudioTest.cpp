#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/Debug.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace engine {
namespace {

AudioClip Tone(const std::string& name, int sampleRate, int channels, float seconds)
{
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    const int frames = static_cast<int>(static_cast<float>(sampleRate) * seconds);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            clip.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(static_cast<float>(i) * 0.05f)));
    return clip;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::UseHeadlessSdl();
        Debug::SetEcho(false);
    }
    void TearDown() override
    {
        backend_.reset();
        Debug::SetEcho(true);
    }

    std::optional<SdlBackend> backend_;
};

TEST_F(SdlAudioTest, ClipsOfAnyRateAndLayoutPlayTogether)
{
    const LogCapture log;
    backend_.emplace(SdlBackendOptions{"Audio test", 540, 960, false});
    const AudioClip mono = Tone("mono", 44100, 1, 0.5f);
    const AudioClip stereo = Tone("stereo", 22050, 2, 0.5f);
    backend_->PlayClip(mono, 1);
    backend_->PlayClip(stereo, 0.5f);
    backend_->PlayClip(mono, 0.25f); // the same clip again, over itself
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(SdlAudioTest, WithoutASoundDeviceTheGameGoesOnSilentlyAfterOneWarning)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "nosuchdevice", SDL_HINT_OVERRIDE);
    const LogCapture log;
    backend_.emplace(SdlBackendOptions{"Audio test", 540, 960, false});
    const AudioClip clip = Tone("merge", 44100, 1, 0.2f);
    for (int i = 0; i < 3; ++i)
        backend_->PlayClip(clip, 1);
    ASSERT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(log.lines()[0].text.rfind("No sound device", 0), 0u) << log.lines()[0].text;
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

TEST_F(SdlAudioTest, AClipWithoutSamplesIsReportedOnce)
{
    backend_.emplace(SdlBackendOptions{"Audio test", 540, 960, false});
    const LogCapture log;
    const AudioClip empty{"empty", 44100, 1, {}};
    backend_->PlayClip(empty, 1);
    backend_->PlayClip(empty, 1);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}
}
