#pragma once

#include "board/statemachine/MachineInterface.h"
#include "board/statemachine/StateInterface.h"
#include "board/statemachine/StateMachineException.h"
#include "platform/engine/math/Vector2.h"

#include <string>
#include <type_traits>

class MachineBehaviour;
class MachineState;

// Base of every state: each operation does nothing, except Enter, which logs
// "<machine>.<State>::Enter()". Objects are made by their machine (AddState).
class State : public StateInterface {
public:
    void Execute() override {}
    void PhysicsExecute() override {}
    void PostExecute() override {}
    void CollisionEnter(const Collision2D& /*collision*/) override {}
    void CollisionStay(const Collision2D& /*collision*/) override {}
    void CollisionExit(const Collision2D& /*collision*/) override {}
    void TriggerEnter(engine::Collider2D* /*collider*/) override {}
    void TriggerStay(engine::Collider2D* /*collider*/) override {}
    void TriggerExit(engine::Collider2D* /*collider*/) override {}
    void AnimationIK(std::int32_t /*layerIndex*/) override {}
    void Initialize() override {}
    void Enter() override;
    void Exit() override {}
    // Spare input hooks for states that steer something.
    virtual void InputJoystick(engine::Vector2 /*v*/) {}
    virtual void OnJump() {}

    bool isActive() const override;
    MachineInterface* machine() const override { return machine_; }

    // The owning machine as a T; none without a machine; an error naming the
    // machine when it is not a T.
    template <class T>
    T* GetMachine() const;

protected:
    State() = default;

    // The owning machine; an error for a state outside any machine.
    MachineInterface& Owner() const;

private:
    friend class MachineCore;
    MachineInterface* machine_ = nullptr;
};

template <class T>
T* State::GetMachine() const
{
    if (!machine_)
        return nullptr;
    if (T* typed = dynamic_cast<T*>(machine_))
        return typed;
    const std::string prefix = machine_->name() + ".GetMachine() cannot return the type you requested!";
    if constexpr (std::is_base_of_v<MachineState, T>)
        throw StateMachineException(prefix + "\tYour machine is derived from MachineBehaviour not MachineState!" +
            StateMachineException::InvalidCast);
    else if constexpr (std::is_base_of_v<MachineBehaviour, T>)
        throw StateMachineException(prefix + "\tYour machine is derived from MachineState not MachineBehaviour!" +
            StateMachineException::InvalidCast);
    else
        throw StateMachineException(prefix + "\n" + StateMachineException::InvalidCast);
}
