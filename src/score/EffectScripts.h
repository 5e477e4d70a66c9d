#pragma once

#include "core/Singleton.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>

// The floating "+N" label that rises from the place of a merge. There is one label:
// a new effect cuts the running one short.
class EffectScripts : public Singleton<EffectScripts> {
    ENGINE_COMPONENT(EffectScripts)
public:
    // Shows "+score" startHeight above the world point and lets it rise one unit,
    // then hides it.
    void ShowEfxAddScore(std::int32_t score, engine::Vector2 position);

    // Drawing order of the label, above the board.
    std::int32_t sortingOrder = 99;
    // Duration of the rise, in seconds.
    float timeShowEfxScore = 1;
    // How far above the merge point the label starts, in world units: 0 starts it on
    // the merged tile's number, more keeps it clear of the digits.
    float startHeight = 0;
    engine::Ref<engine::TextMesh> addScore;

protected:
    // Registers, gives the label its drawing order and hides it.
    void Awake() override;
};
