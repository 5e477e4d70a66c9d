#include "platform/backend/sdl/SdlAudio.h"

#include "platform/engine/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace engine {

namespace {

constexpr int mixFrequency = 44100;
constexpr int mixChannels = 2;
constexpr int mixBufferFrames = 1024;
constexpr int firstChannelCount = 16;
constexpr int mostChannels = 64;

bool OpenMixer() { return Mix_OpenAudio(mixFrequency, MIX_DEFAULT_FORMAT, mixChannels, mixBufferFrames) == 0; }

bool Exists(const std::filesystem::path& path)
{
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
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().rfind("pcm", 0) == 0)
            return true;
    return false;
}

}

SdlAudio::SdlAudio() : open_(Open())
{
    if (open_) {
        Mix_QuerySpec(&frequency_, &format_, &channels_);
        Mix_AllocateChannels(firstChannelCount);
    }
}

SdlAudio::~SdlAudio()
{
    if (open_) {
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open()
{
    const char* requested = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    std::string reason = "no sound card or sound server found";
    if ((requested && *requested) || SoundOutputLikely()) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer())
            return true;
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The silent driver accepts everything, so the rest of the game needs no special case.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer()) {
        Debug::LogWarning("No sound device (" + reason + "): the game runs without sound.");
        return true;
    }
    Debug::LogWarning("No sound device (" + reason + "), and the silent driver failed too (" + SDL_GetError() +
        "): the game runs without sound.");
    return false;
}

void SdlAudio::Play(const AudioClip& clip, float volume)
{
    if (!open_)
        return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk)
        return;
    const int channel = FreeChannel();
    if (channel < 0)
        return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

int SdlAudio::FreeChannel()
{
    const int free = Mix_GroupAvailable(-1);
    if (free >= 0)
        return free;
    const int count = Mix_AllocateChannels(-1);
    if (count >= mostChannels)
        return -1; // that many sounds at once: this one is not missed
    Mix_AllocateChannels(count * 2);
    return count;
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip)
{
    if (const auto found = chunks_.find(&clip); found != chunks_.end() && found->second.samples == clip.samples.data() &&
        found->second.sampleCount == clip.samples.size())
        return found->second.chunk.get();

    Converted& converted = chunks_[&clip];
    converted = Converted{clip.samples.data(), clip.samples.size(), {}, nullptr};
    if (clip.samples.empty() || clip.channels < 1 || clip.channels > 8 || clip.sampleRate <= 0) {
        Debug::LogWarning("Clip '" + clip.name + "' has no playable samples.");
        return nullptr;
    }
    SDL_AudioCVT conversion;
    const int built = SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
        format_, static_cast<Uint8>(channels_), frequency_);
    if (built < 0) {
        Debug::LogWarning("Clip '" + clip.name + "' cannot be converted for the sound device: " + SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    converted.data.resize(bytes * static_cast<std::size_t>(std::max(conversion.len_mult, 1)));
    std::memcpy(converted.data.data(), clip.samples.data(), bytes);
    std::size_t convertedBytes = bytes;
    if (built == 1) {
        conversion.buf = converted.data.data();
        conversion.len = static_cast<int>(bytes);
        SDL_ConvertAudio(&conversion);
        convertedBytes = static_cast<std::size_t>(conversion.len_cvt);
    }
    converted.data.resize(convertedBytes);
    converted.chunk.reset(Mix_QuickLoad_RAW(converted.data.data(), static_cast<Uint32>(convertedBytes)));
    return converted.chunk.get();
}

}
