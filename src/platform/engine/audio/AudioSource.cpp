/*
 * Hands clips to the current engine's backend, with both volumes multiplied and clamped to 0 to 1.
 */
#include "platform/engine/audio/AudioSource.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/math/Mathf.h"

namespace engine {

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale)
{
    if (mute || !oneShot)
        return;
    Engine::Current().backend().PlayClip(*oneShot, Mathf::Clamp01(volume * volumeScale));
}

// Silent without a clip.
void AudioSource::Play() { PlayOneShot(clip); }

}
