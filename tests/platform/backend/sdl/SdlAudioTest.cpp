/*
 * Checks sound playback through an SDL backend without a real sound card. Tests create the backend
 * themselves, after preparing hints, environment or log capture, because its construction already
 * picks the audio driver. They then play generated tones and look at the number of clips playing,
 * the warnings logged and the driver in use. One test passes its own clock values to the audio
 * object to follow when the device closes and opens again.
 */
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/system/Debug.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <optional>

namespace engine {
namespace {

// Makes a sine tone with the same value in all channels of a frame, stored interleaved. The frame
// count is rate times seconds, so 0.5 s at 22050 Hz in stereo gives 11025 frames and 22050
// samples.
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
        // The backend goes first, while echo is still off, so messages from its shutdown stay out
        // of the test output.
        backend_.reset();
        Debug::SetEcho(true);
    }

    std::optional<SdlBackend> backend_;
};

TEST_F(SdlAudioTest, ClipsOfAnyRateAndLayoutPlayTogether)
{
    // Capture starts before the backend is made, so that warnings from opening the device are
    // counted too.
    const LogCapture log;
    backend_.emplace(SdlBackendOptions{"Audio test", 540, 960, false});
    const AudioClip mono = Tone("mono", 44100, 1, 0.5f);
    const AudioClip stereo = Tone("stereo", 22050, 2, 0.5f);
    backend_->PlayClip(mono, 1);
    backend_->PlayClip(stereo, 0.5f);
    backend_->PlayClip(mono, 0.25f); // the same clip again, over itself
    EXPECT_EQ(backend_->audio().playing(), 3);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(SdlAudioTest, WithoutASoundDeviceTheGameGoesOnSilentlyAfterOneWarning)
{
    // Override priority makes the hint win over an SDL_AUDIODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "nosuchdevice", SDL_HINT_OVERRIDE);
    const LogCapture log;
    backend_.emplace(SdlBackendOptions{"Audio test", 540, 960, false});
    const AudioClip clip = Tone("merge", 44100, 1, 0.2f);
    for (int i = 0; i < 3; ++i)
        backend_->PlayClip(clip, 1);
    ASSERT_EQ(log.Count(LogType::Warning), 1);
    // rfind with position 0 tests for a prefix: the text must begin with these words.
    EXPECT_EQ(log.lines()[0].text.rfind("No sound device", 0), 0u) << log.lines()[0].text;
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

TEST_F(SdlAudioTest, WithNoSoundCardOrServerItGoesSilentWithoutTrying)
{
    std::error_code error;
    // With the error code, a missing directory gives an empty loop instead of an exception. The
    // skip comes before the environment is touched, so there is nothing to restore.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().rfind("pcm", 0) == 0)
            GTEST_SKIP() << "this machine has a sound card";
    const auto runtime = std::filesystem::temp_directory_path() / "ombrel-audio-test-runtime";
    std::filesystem::create_directories(runtime);
    // An empty optional marks a variable that was not set, so it can be unset again at the end
    // instead of being left as an empty string.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : {"SDL_AUDIODRIVER", "PULSE_SERVER", "XDG_RUNTIME_DIR"})
        saved[name] = std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("PULSE_SERVER");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // The order matters: the reset drops all hints, including those from SetUp, so headless mode
    // is set up again. The audio driver hint is cleared last, leaving the backend to choose for
    // itself.
    SDL_ResetHints();
    testing::UseHeadlessSdl();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    {
        const LogCapture log;
        backend_.emplace(SdlBackendOptions{"Audio test", 540, 960, false});
        ASSERT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_NE(log.lines()[0].text.find("no sound card or sound server found"), std::string::npos)
            << log.lines()[0].text;
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
        // Ends the backend while the changed environment still holds, before the variables are put
        // back.
        backend_.reset();
    }
    for (const auto& [name, value] : saved)
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    std::filesystem::remove_all(runtime);
}

TEST_F(SdlAudioTest, TheDeviceIsLetGoAfterSilenceAndOpensAgainForTheNextClip)
{
    backend_.emplace(SdlBackendOptions{"Audio test", 540, 960, false});
    SdlAudio& audio = backend_->audio();
    EXPECT_LE(audio.CloseTime(), 0) << "nothing played yet: the device may go at once";
    const AudioClip clip = Tone("click", 44100, 1, 0.5f);
    audio.Play(clip, 1, 100);
    // The clip starts at 100 and lasts 0.5 s, so the silence is counted from 100.5. The second
    // one, started at 101, moves that to 101.5.
    const double closeAt = audio.CloseTime();
    EXPECT_NEAR(closeAt, 100 + 0.5 + SdlAudio::closeAfterSilence, 1e-6);
    audio.Play(clip, 1, 101);
    EXPECT_GT(audio.CloseTime(), closeAt) << "a later sound puts it off";

    audio.CloseIfSilent(audio.CloseTime() - 0.01);
    EXPECT_TRUE(audio.deviceOpen());
    // The closing time itself counts as reached, while 0.01 s earlier the device stays open.
    audio.CloseIfSilent(audio.CloseTime());
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(audio.CloseTime(), SdlAudio::never);

    audio.Play(clip, 1, 200);
    EXPECT_TRUE(audio.deviceOpen());
    EXPECT_EQ(audio.playing(), 1);
}

TEST_F(SdlAudioTest, AClipWithoutSamplesIsReportedOnce)
{
    backend_.emplace(SdlBackendOptions{"Audio test", 540, 960, false});
    // Starts after the backend exists, so warnings from its construction are not counted here.
    const LogCapture log;
    const AudioClip empty{"empty", 44100, 1, {}};
    backend_->PlayClip(empty, 1);
    backend_->PlayClip(empty, 1);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(backend_->audio().playing(), 0);
}

}
}
