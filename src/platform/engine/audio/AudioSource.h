#pragma once

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/objects/Component.h"

#include <memory>

namespace engine {

// Plays clips through the backend's audio output.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool mute = false;

    // Plays the clip once, overlapping whatever this source is playing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    void Play();
};

}
