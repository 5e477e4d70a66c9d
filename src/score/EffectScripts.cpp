/*
 * Floats a "+10"-style label up from the given position and hides it when the rise ends, reusing
 * one label for every score.
 */
#include "score/EffectScripts.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/routines/Tween.h"

#include <string>

void EffectScripts::Awake()
{
    Singleton::Awake();
    // A second instance stops here, leaving the label as it is.
    if (instance() != this || !addScore)
        return;
    addScore->sortingOrder = sortingOrder;
    addScore->gameObject()->SetActive(false);
}

void EffectScripts::ShowEfxAddScore(std::int32_t score, engine::Vector2 position)
{
    if (!addScore)
        return;
    engine::GameObject* label = addScore->gameObject();
    label->SetActive(true);
    addScore->text = "+" + std::to_string(score);
    engine::Transform* labelTransform = addScore->transform();
    const float startY = position.y + startHeight;
    labelTransform->SetPosition({position.x, startY, 0});
    // An earlier score's tween would otherwise keep moving the shared label and hide it too soon.
    engine::DOTween::Kill(labelTransform);
    engine::DOLocalMoveY(labelTransform, startY + 1, timeShowEfxScore)
        .OnComplete([label = engine::Ref<engine::GameObject>(label)] {
            if (label)
                label->SetActive(false);
        });
}
