/*
 * Lets a machine run as one state of an outer machine. Each frame, physics, post-frame or
 * animation call goes first to the State base and then to this machine's own current state, so
 * calls travel down one nesting level at a time.
 */
#include "board/statemachine/MachineState.h"

#include "core/TypeName.h"

void MachineState::Initialize()
{
    State::Initialize();
    const MachineState& self = *this;
    // Named before InitializeStates, since a nested machine among the inner states builds its own
    // name from this one.
    name_ = Owner().name() + "." + ZentikCore::FullTypeName(typeid(self));
    InitializeStates();
}

void MachineState::Execute()
{
    State::Execute();
    ExecuteCurrent();
}

void MachineState::PhysicsExecute()
{
    State::PhysicsExecute();
    PhysicsExecuteCurrent();
}

void MachineState::PostExecute()
{
    State::PostExecute();
    PostExecuteCurrent();
}

// The MachineCore:: qualifier is needed: an unqualified call would recurse into this override.
void MachineState::CollisionEnter(const Collision2D& collision) { MachineCore::CollisionEnter(collision); }
void MachineState::CollisionStay(const Collision2D& collision) { MachineCore::CollisionStay(collision); }
void MachineState::CollisionExit(const Collision2D& collision) { MachineCore::CollisionExit(collision); }
void MachineState::TriggerEnter(engine::Collider2D* collider) { MachineCore::TriggerEnter(collider); }
void MachineState::TriggerStay(engine::Collider2D* collider) { MachineCore::TriggerStay(collider); }
void MachineState::TriggerExit(engine::Collider2D* collider) { MachineCore::TriggerExit(collider); }

void MachineState::AnimationIK(std::int32_t layerIndex)
{
    State::AnimationIK(layerIndex);
    AnimationIKCurrent(layerIndex);
}
