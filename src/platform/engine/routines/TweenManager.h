#pragma once

#include "platform/engine/loop/EngineSystem.h"
#include "platform/engine/routines/Tween.h"
#include "platform/engine/routines/TweenState.h"

#include <cstdint>
#include <vector>

namespace engine {

// Runs the tweens right after the Update calls. A tween advances from the frame
// after the one it was created in, so its clock is the time since its creation.
// Tweens started while callbacks run wait in a second list until the walk ends.
class TweenManager : public EngineSystem {
public:
    TweenManager();

    Tween Add(TweenState state);
    // The running tween with that id, or none.
    TweenState* Find(std::uint64_t id);
    void Kill(std::uint64_t id, bool complete);
    int KillTarget(const Object* target, bool complete);
    int KillAll();

    void AfterUpdate() override;
    // Now while a tween plays; the end of the earliest delay while all wait for theirs.
    double NextWorkTime() const override;

private:
    void Advance(TweenState& state, double dt);
    void Finish(TweenState& state);
    void Flush();

    std::vector<TweenState> tweens_;
    std::vector<TweenState> pending_;
    int busy_ = 0;
};

}
