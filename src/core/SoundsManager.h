#pragma once

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "core/SoundsGame.h"

#include <memory>

// Plays the game's four sound effects, all switched on and off by hasMusic. One
// instance lives for the whole run: the first one registers and survives screen
// loads, a later one destroys its scene object at once.
class SoundsManager : public engine::Component {
    ENGINE_COMPONENT(SoundsManager)
public:
    inline static engine::Ref<SoundsManager> instance;

    // Plays the effect's clip once, over whatever is playing, when sound is on.
    void PlaySound(SoundsGame currentSound);

    engine::Ref<engine::AudioSource> audiosource;
    std::shared_ptr<const engine::AudioClip> addScore;
    std::shared_ptr<const engine::AudioClip> endClick;
    std::shared_ptr<const engine::AudioClip> startClick;
    std::shared_ptr<const engine::AudioClip> incorrect;
    bool hasMusic = false;

protected:
    void Awake() override;
};
