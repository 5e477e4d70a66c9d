/*
 * Ties the engine's component callbacks to the stepping of MachineCore, one step per callback, and
 * tells the engine when the machine can go without frames.
 */
#include "board/statemachine/MachineBehaviour.h"

// Qualified, because a plain name() would call this override again without end.
const std::string& MachineBehaviour::name() const { return Component::name(); }

void MachineBehaviour::SetName(const std::string& value) { Component::SetName(value); }

void MachineBehaviour::OnAnimatorIK(std::int32_t layerIndex) { AnimationIKCurrent(layerIndex); }

void MachineBehaviour::Start() { Initialize(); }

void MachineBehaviour::Initialize() { InitializeStates(); }

void MachineBehaviour::Update() { ExecuteCurrent(); }

void MachineBehaviour::FixedUpdate() { PhysicsExecuteCurrent(); }

void MachineBehaviour::LateUpdate() { PostExecuteCurrent(); }

double MachineBehaviour::NextWorkTime() const
{
    // A requested change is carried out only by a later Update, so a pending one must keep the
    // frames coming.
    const bool resting = restingState_ && !nextState && !onEnter && !onExit && IsCurrentState(*restingState_);
    return resting ? engine::never : 0;
}
