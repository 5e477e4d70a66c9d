#pragma once

#include "platform/engine/routines/Tween.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Object;

// Everything a running tween needs, stored by the TweenManager. A float tween keeps
// its values in the x coordinate; a call tween only waits and completes.
struct TweenState {
    enum class Kind { Float, Vector, Call };

    std::uint64_t id = 0;
    Kind kind = Kind::Call;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(Vector3)> setVector;
    std::function<void()> onComplete;

    Vector3 startValue;
    Vector3 endValue;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Unset;
    int loops = 1; // negative = endless
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;

    const Object* target = nullptr;
    std::weak_ptr<int> targetLife;

    int createdFrame = 0;
    double elapsed = 0; // seconds since the delay ended (before that, since creation)
    bool started = false;
    bool alive = true;
};

}
