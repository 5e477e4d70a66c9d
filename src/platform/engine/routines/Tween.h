#pragma once

#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <functional>

namespace engine {

class Object;
class Transform;
class TweenManager;
struct TweenState;

// Easing curves. Unset means the default, OutQuad.
enum class Ease { Unset, Linear, InQuad, OutQuad, InOutQuad };
enum class LoopType { Restart, Yoyo };

// A handle to a running value animation. Setters return the handle for chaining
// and do nothing once the tween has ended.
class Tween {
public:
    Tween() = default;
    Tween(TweenManager* manager, std::uint64_t id) : manager_(manager), id_(id) {}

    Tween& SetEase(Ease ease);
    // loops: the number of plays, -1 = endless; Yoyo plays every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Unscaled time when true (not slowed by the time scale).
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTarget(const Object* target);
    // Called once when the last loop ends (never for endless loops, nor when killed).
    Tween& OnComplete(std::function<void()> action);
    // Ends the tween; with complete, jumps to its end and calls its completion first.
    void Kill(bool complete = false);
    bool IsActive() const;
    std::uint64_t id() const { return id_; }

private:
    // The tween while it runs in the current engine, else none.
    TweenState* State() const;

    TweenManager* manager_ = nullptr;
    std::uint64_t id_ = 0;
};

// Starting tweens on values and transforms.
class DOTween {
public:
    // Animates a float from its value when the tween starts (after any delay) to endValue.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue,
        float duration);
    // Ends every tween whose target is this object; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll();
};

// Calls an action after a delay, in unscaled time unless asked otherwise.
class DOVirtual {
public:
    static Tween DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale = true);
};

// Transform animations; the transform is the tween's target (stops when it dies).
Tween DOMove(Transform* transform, const Vector3& endValue, float duration);
Tween DOMoveX(Transform* transform, float endValue, float duration);
Tween DOMoveY(Transform* transform, float endValue, float duration);
Tween DOLocalMove(Transform* transform, const Vector3& endValue, float duration);
Tween DOLocalMoveY(Transform* transform, float endValue, float duration);
Tween DOScale(Transform* transform, const Vector3& endValue, float duration);

}
