/*
 * Mixes clips in software for an SDL audio device. Play has SamplesFor convert a clip to the
 * mixing format, kept for later plays, and points a free voice at the result; SDL's audio thread
 * then calls Mix, which adds the voices up and frees those that have ended. The voices are shared
 * by both threads, so other code touches them only under the device lock or once the device is
 * closed. The device may close during silence, and the next Play opens it again.
 */
#include "platform/backend/sdl/SdlAudio.h"

#include "platform/engine/system/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

namespace {

constexpr int mixFrequency = 44100;
constexpr int mixChannels = 2;
constexpr int mixBufferFrames = 1024;

bool Exists(const std::filesystem::path& path)
{
    // The overload with an error code does not throw: a path that cannot be examined counts as
    // absent.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Whether anything could play sound: a sound server's socket or a sound card. With
// neither, SDL's drivers fail one after another, and ALSA prints a screenful of errors.
bool SoundOutputLikely()
{
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server)
        return true;
    if (Exists("/run/pulse/native"))
        return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        if (Exists(dir / "pulse" / "native") || Exists(dir / "pipewire-0"))
            return true;
    }
    std::error_code error;
    // If the directory cannot be opened the loop runs zero times. Entries such as controlC0 do not
    // count as a sound output.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().rfind("pcm", 0) == 0)
            return true;
    return false;
}

}

// In the body: Open sets members declared after available_.
SdlAudio::SdlAudio() { available_ = Open(); }

SdlAudio::~SdlAudio()
{
    // Closing first ends the callback before the voices and samples it reads are destroyed.
    CloseDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice()
{
    SDL_AudioSpec wanted{};
    wanted.freq = mixFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = mixChannels;
    wanted.samples = mixBufferFrames;
    wanted.callback = &SdlAudio::Mix;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts from this format to the hardware's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0)
        return false;
    // SDL opens a device paused, so the buffer is sized before Mix can run. 1024 stereo frames
    // need 2048 sums.
    sum_.assign(static_cast<std::size_t>(obtained.samples) * mixChannels, 0);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::CloseDevice()
{
    if (device_ == 0)
        return;
    // Once this returns the callback no longer runs, so the voices can be cleared without the
    // lock. The converted clips stay for the next opening.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    voices_ = {};
}

bool SdlAudio::Open()
{
    const char* requested = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    std::string reason = "no sound card or sound server found";
    // A driver asked for by name is tried even when no sound hardware is found.
    if ((requested && *requested) || SoundOutputLikely()) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenDevice())
            return true;
        // Read before the next SDL calls can replace the message.
        reason = SDL_GetError();
        // The subsystem must be shut down here: while it is up, another init would only count one
        // more user and keep the failed driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The silent driver accepts everything, so the rest of the game needs no special case.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenDevice()) {
        Debug::LogWarning("No sound device (" + reason + "): the game runs without sound.");
        return true;
    }
    Debug::LogWarning("No sound device (" + reason + "), and the silent driver failed too (" + SDL_GetError() +
        "): the game runs without sound.");
    return false;
}

void SdlAudio::Play(const AudioClip& clip, float volume, double now)
{
    if (!available_)
        return;
    // Comes before the device is opened, so a clip with nothing to play does not wake it, and
    // before the lock, which SamplesFor takes itself.
    const std::vector<std::int16_t>* samples = SamplesFor(clip);
    if (!samples)
        return;
    if (device_ == 0 && !OpenDevice()) {
        Debug::LogWarning(std::string("The sound device cannot be opened again: ") + SDL_GetError());
        return;
    }
    // Keeps Mix out while a slot is found and filled. The volume is stored in 256ths: 0.5 becomes
    // 128.
    SDL_LockAudioDevice(device_);
    Voice* free = nullptr;
    for (Voice& voice : voices_)
        if (!voice.samples) {
            free = &voice;
            break;
        }
    // That many sounds at once: this one is not missed.
    if (free)
        *free = Voice{samples, 0, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 256))};
    SDL_UnlockAudioDevice(device_);
    // The size counts both channels, so 88200 samples last one second. The maximum keeps a short
    // clip from cutting off the time of a longer one still sounding.
    if (free)
        soundEndsAt_ = std::max(soundEndsAt_, now + static_cast<double>(samples->size()) / (mixFrequency * mixChannels));
}

int SdlAudio::playing()
{
    if (device_ == 0)
        return 0;
    SDL_LockAudioDevice(device_);
    const auto count = std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.samples; });
    SDL_UnlockAudioDevice(device_);
    return static_cast<int>(count);
}

void SdlAudio::CloseIfSilent(double now)
{
    if (device_ != 0 && now >= CloseTime())
        CloseDevice();
}

void SdlAudio::Mix(void* self, Uint8* stream, int length)
{
    auto& audio = *static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t count = std::min(static_cast<std::size_t>(length) / sizeof(std::int16_t), audio.sum_.size());
    std::fill(audio.sum_.begin(), audio.sum_.begin() + static_cast<std::ptrdiff_t>(count), 0);
    for (Voice& voice : audio.voices_) {
        if (!voice.samples)
            continue;
        const std::vector<std::int16_t>& samples = *voice.samples;
        // The subtraction cannot wrap: a voice is freed as soon as its position reaches the end,
        // and empty samples are never given to one.
        const std::size_t n = std::min(count, samples.size() - voice.position);
        // Sums fit in 32 bits even with all 64 voices at full volume: 64 × 32768 × 256 is about
        // 537 million.
        for (std::size_t i = 0; i < n; ++i)
            audio.sum_[i] += samples[voice.position + i] * voice.volume;
        voice.position += n;
        if (voice.position >= samples.size())
            voice = Voice{};
    }
    // The volume scale is divided out after adding, then the result is clamped: two samples of
    // 20000 at volume 256 make 40000, written as 32767.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(audio.sum_[i] / 256, -32768, 32767));
    // SDL expects the whole buffer to be written, so whatever lies beyond the sums is silence.
    std::fill(out + count, out + static_cast<std::size_t>(length) / sizeof(std::int16_t), std::int16_t{0});
}

// The pointer stays valid while other clips are added, since an unordered_map does not move its
// elements; voices rely on this. A clip that could not be converted is remembered as empty, so its
// warning is not repeated at each Play.
const std::vector<std::int16_t>* SdlAudio::SamplesFor(const AudioClip& clip)
{
    if (const auto found = chunks_.find(&clip); found != chunks_.end() && found->second.source == clip.samples.data() &&
        found->second.sourceCount == clip.samples.size())
        return found->second.samples.empty() ? nullptr : &found->second.samples;

    Converted& converted = chunks_[&clip];
    if (device_ != 0 && !converted.samples.empty()) {
        // A clip made anew at a freed one's address: the old sound stops before its samples go.
        SDL_LockAudioDevice(device_);
        for (Voice& voice : voices_)
            if (voice.samples == &converted.samples)
                voice = Voice{};
        SDL_UnlockAudioDevice(device_);
    }
    // Replaces the old samples only after no voice points at them, and records the source before
    // the checks below, so that a failure is remembered too.
    converted = Converted{clip.samples.data(), clip.samples.size(), {}};
    if (clip.samples.empty() || clip.channels < 1 || clip.channels > 8 || clip.sampleRate <= 0) {
        Debug::LogWarning("Clip '" + clip.name + "' has no playable samples.");
        return nullptr;
    }
    // Through an SDL audio stream, which sizes its own buffers for any rate and layout.
    const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, AUDIO_S16SYS, mixChannels,
            mixFrequency),
        &SDL_FreeAudioStream);
    const auto bytes = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
    // The flush brings out the last samples, which the stream otherwise holds back waiting for
    // more input.
    if (!stream || SDL_AudioStreamPut(stream.get(), clip.samples.data(), bytes) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        Debug::LogWarning("Clip '" + clip.name + "' cannot be converted for the sound device: " + SDL_GetError());
        return nullptr;
    }
    converted.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), converted.samples.data(),
        static_cast<int>(converted.samples.size() * sizeof(std::int16_t)));
    // A failed read returns -1, which becomes zero samples and so a null result.
    converted.samples.resize(static_cast<std::size_t>(std::max(got, 0)) / sizeof(std::int16_t));
    return converted.samples.empty() ? nullptr : &converted.samples;
}

}
