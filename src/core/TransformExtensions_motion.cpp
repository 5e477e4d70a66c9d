#include "core/TransformExtensions.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/routines/Tween.h"

#include <algorithm>

// The two canned movements of TransformExtensions, built from engine tweens.

namespace ZentikCore::Extensions {

using engine::Ease;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void TransformExtensions::JumpTo(Transform* transform, Vector2 target, float time)
{
    const Vector3 start = transform->position();
    const float peak = std::max(start.y, target.y) + 0.5f * Vector2::Distance(Vector2(start), target);
    engine::DOMoveX(transform, target.x, time).SetEase(Ease::Linear);
    // The rise completes only while the transform lives; the fall starts from the peak.
    const engine::Ref<Transform> ref(transform);
    engine::DOMoveY(transform, peak, time * 0.5f).SetEase(Ease::OutQuad).OnComplete([ref, target, time] {
        engine::DOMoveY(ref.Get(), target.y, time * 0.5f).SetEase(Ease::InQuad);
    });
}

void TransformExtensions::DoMove(Transform* transform, Vector2 from, Vector2 to1, float timeMove1, float timeDelay,
    Vector2 to2, float timeMove2)
{
    transform->SetPosition(Vector3(from));
    transform->gameObject()->SetActive(true);
    // The delayed call is not tied to the transform, so each step checks it still exists.
    const engine::Ref<Transform> ref(transform);
    engine::DOMove(transform, Vector3(to1), timeMove1).OnComplete([ref, timeDelay, to2, timeMove2] {
        engine::DOVirtual::DelayedCall(
            timeDelay,
            [ref, to2, timeMove2] {
                if (!ref)
                    return;
                engine::DOMove(ref.Get(), Vector3(to2), timeMove2).OnComplete([ref] {
                    ref->gameObject()->SetActive(false);
                });
            },
            true);
    });
}

}
