#pragma once

#include "board/statemachine/Collision2D.h"

#include <cstdint>

namespace engine {
class Collider2D;
}

class MachineInterface;

// What a machine asks of each of its states.
class StateInterface {
public:
    virtual ~StateInterface() = default;

    // One-time set-up, called by the machine's own initialisation.
    virtual void Initialize() = 0;
    // The state becomes current.
    virtual void Enter() = 0;
    // Once per frame while current.
    virtual void Execute() = 0;
    // Once per physics step while current.
    virtual void PhysicsExecute() = 0;
    // Once after every frame's updates while current.
    virtual void PostExecute() = 0;
    // The state stops being current.
    virtual void Exit() = 0;
    // A 2D contact of the host began, persists, ended.
    virtual void CollisionEnter(const Collision2D& collision) = 0;
    virtual void CollisionStay(const Collision2D& collision) = 0;
    virtual void CollisionExit(const Collision2D& collision) = 0;
    // A 2D trigger overlap of the host began, persists, ended; the argument is the other collider.
    virtual void TriggerEnter(engine::Collider2D* collider) = 0;
    virtual void TriggerStay(engine::Collider2D* collider) = 0;
    virtual void TriggerExit(engine::Collider2D* collider) = 0;
    // The animation inverse-kinematics pass for a layer.
    virtual void AnimationIK(std::int32_t layerIndex) = 0;
    // True while this state is the current state of its machine.
    virtual bool isActive() const = 0;
    // The machine that owns the state.
    virtual MachineInterface* machine() const = 0;
};
