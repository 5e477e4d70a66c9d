/*
 * Describes each animation as a TweenState and hands it to the current engine's TweenManager,
 * which returns a Tween handle. The handle's chained setters look the state up again on every call
 * and change it in place, doing nothing once it can't be found. The DOMove family wraps a
 * transform in getter and setter functions, while DOTween::To takes them from the caller.
 */
#include "platform/engine/routines/Tween.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/routines/TweenManager.h"

namespace engine {

namespace {

TweenManager& Manager() { return Engine::Current().System<TweenManager>(); }

using VectorGet = Vector3 (*)(const Transform&);
using VectorSet = void (*)(Transform&, const Vector3&);
using CoordinateGet = float (*)(const Transform&);
using CoordinateSet = void (*)(Transform&, float);

// The plain function pointers say which property to read and write; the closures bind them to a
// Ref of the transform. A null transform gives a default Tween and registers nothing.
Tween StartTransformTween(Transform* transform, VectorGet get, VectorSet set, const Vector3& endValue, float duration)
{
    if (!transform)
        return {};
    const Ref<Transform> ref(transform);
    TweenState state;
    state.kind = TweenState::Kind::Vector;
    state.getVector = [ref, get] { return get(*ref); };
    state.setVector = [ref, set](Vector3 value) { set(*ref, value); };
    state.endValue = endValue;
    state.duration = duration;
    // The target lets the tween be found by object, and the life token goes with it so the
    // target's lifetime can be followed.
    state.target = transform;
    state.targetLife = transform->LifeToken();
    return Manager().Add(std::move(state));
}

Tween StartCoordinateTween(Transform* transform, CoordinateGet get, CoordinateSet set, float endValue, float duration)
{
    if (!transform)
        return {};
    const Ref<Transform> ref(transform);
    TweenState state;
    state.kind = TweenState::Kind::Float;
    state.getFloat = [ref, get] { return get(*ref); };
    state.setFloat = [ref, set](float value) { set(*ref, value); };
    // A float tween keeps its end value in x; y and z stay zero.
    state.endValue = Vector3(endValue, 0, 0);
    state.duration = duration;
    state.target = transform;
    state.targetLife = transform->LifeToken();
    return Manager().Add(std::move(state));
}

}

// Finds the tween's state, or null if it has none. The stored manager is compared with the running
// engine's before it is used, so a handle that outlives its engine never reaches into the old
// manager.
TweenState* Tween::State() const
{
    Engine* engine = Engine::TryCurrent();
    if (!manager_ || !engine || &engine->System<TweenManager>() != manager_)
        return nullptr;
    return manager_->Find(id_);
}

Tween& Tween::SetEase(Ease ease)
{
    if (TweenState* state = State())
        state->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (TweenState* state = State()) {
        // Zero loops count as one play; negative values are stored as given.
        state->loops = loops == 0 ? 1 : loops;
        state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // A delay set after the tween has started is ignored.
    if (TweenState* state = State(); state && !state->started)
        state->delay = seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale)
{
    if (TweenState* state = State())
        state->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

// Changes only which object the tween belongs to; the getter and setter keep working on what they
// were made for. A null target gets an empty life token.
Tween& Tween::SetTarget(const Object* target)
{
    if (TweenState* state = State()) {
        state->target = target;
        state->targetLife = target ? target->LifeToken() : std::weak_ptr<int>();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action)
{
    // Replaces any earlier action rather than adding to it.
    if (TweenState* state = State())
        state->onComplete = std::move(action);
    return *this;
}

void Tween::Kill(bool complete)
{
    // The lookup also proves that manager_ is the current engine's, so it must come before the
    // call through it.
    if (State())
        manager_->Kill(id_, complete);
}

bool Tween::IsActive() const { return State() != nullptr; }

// Sets no target, so the caller has to use SetTarget to tie the tween to an object.
Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration)
{
    TweenState state;
    state.kind = TweenState::Kind::Float;
    state.getFloat = std::move(getter);
    state.setFloat = std::move(setter);
    state.endValue = Vector3(endValue, 0, 0);
    state.duration = duration;
    return Manager().Add(std::move(state));
}

Tween DOTween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue,
    float duration)
{
    TweenState state;
    state.kind = TweenState::Kind::Vector;
    state.getVector = std::move(getter);
    state.setVector = std::move(setter);
    state.endValue = endValue;
    state.duration = duration;
    return Manager().Add(std::move(state));
}

int DOTween::Kill(const Object* target, bool complete) { return Manager().KillTarget(target, complete); }

int DOTween::KillAll() { return Manager().KillAll(); }

// A tween with no value to animate: the delay is the wait and the action is stored as the
// completion. Calling OnComplete on the returned handle therefore replaces the action itself.
Tween DOVirtual::DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale)
{
    TweenState state;
    state.kind = TweenState::Kind::Call;
    state.delay = delay;
    state.onComplete = std::move(action);
    state.ignoreTimeScale = ignoreTimeScale;
    return Manager().Add(std::move(state));
}

// Writes all three coordinates at each step, so it overrides other movement of the same transform.
Tween DOMove(Transform* transform, const Vector3& endValue, float duration)
{
    return StartTransformTween(
        transform, [](const Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); }, endValue, duration);
}

Tween DOMoveX(Transform* transform, float endValue, float duration)
{
    return StartCoordinateTween(
        transform, [](const Transform& t) { return t.position().x; },
        [](Transform& t, float x) {
            // Reads the current position afresh and replaces only x, so y and z can be moved by
            // something else meanwhile, such as a DOMoveY on the same transform.
            Vector3 p = t.position();
            p.x = x;
            t.SetPosition(p);
        },
        endValue, duration);
}

Tween DOMoveY(Transform* transform, float endValue, float duration)
{
    return StartCoordinateTween(
        transform, [](const Transform& t) { return t.position().y; },
        [](Transform& t, float y) {
            // Keeps the current x and z, as DOMoveX does for y and z.
            Vector3 p = t.position();
            p.y = y;
            t.SetPosition(p);
        },
        endValue, duration);
}

// Works on the position relative to the parent, so the object still follows a parent that moves
// during the tween.
Tween DOLocalMove(Transform* transform, const Vector3& endValue, float duration)
{
    return StartTransformTween(
        transform, [](const Transform& t) { return t.localPosition; },
        [](Transform& t, const Vector3& v) { t.localPosition = v; }, endValue, duration);
}

// Writes the single local coordinate directly, leaving local x and z to others.
Tween DOLocalMoveY(Transform* transform, float endValue, float duration)
{
    return StartCoordinateTween(
        transform, [](const Transform& t) { return t.localPosition.y; },
        [](Transform& t, float y) { t.localPosition.y = y; }, endValue, duration);
}

// Animates the local scale, so a parent's scale still applies on top of the end value.
Tween DOScale(Transform* transform, const Vector3& endValue, float duration)
{
    return StartTransformTween(
        transform, [](const Transform& t) { return t.localScale; },
        [](Transform& t, const Vector3& v) { t.localScale = v; }, endValue, duration);
}

}
