#pragma once

#include "board/statemachine/MachineInterface.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

// The state registry and the stepping shared by both kinds of machine
// (MachineBehaviour, MachineState). A change of state is only requested by
// ChangeState and carried out at the start of the next per-frame step.
class MachineCore : public MachineInterface {
public:
    using MachineInterface::AddState;
    using MachineInterface::ChangeState;
    using MachineInterface::ContainsState;
    using MachineInterface::IsCurrentState;
    using MachineInterface::RemoveState;
    using MachineInterface::SetInitialState;

    void SetInitialState(std::type_index T) override;
    void ChangeState(std::type_index T) override;
    bool IsCurrentState(std::type_index T) const override;
    void AddState(std::type_index T) override;
    void RemoveState(std::type_index T) override;
    bool ContainsState(std::type_index T) const override;
    void CollisionEnter(const Collision2D& collision) override;
    void CollisionStay(const Collision2D& collision) override;
    void CollisionExit(const Collision2D& collision) override;
    void TriggerEnter(engine::Collider2D* collider) override;
    void TriggerStay(engine::Collider2D* collider) override;
    void TriggerExit(engine::Collider2D* collider) override;
    void RemoveAllStates() override;

protected:
    MachineCore() = default;
    // A copy starts with no states and no current state: it is a machine of its own.
    MachineCore(const MachineCore& /*other*/) : MachineInterface() {}
    MachineCore& operator=(const MachineCore&) = delete;
    ~MachineCore() override = default;

    // The derived machine adds its states and sets the initial one here.
    virtual void AddStates() = 0;

    // AddStates, then the initial state becomes current and every state is initialised.
    void InitializeStates();
    // The per-frame step: a pending change (Exit, then Enter), then Execute.
    void ExecuteCurrent();
    // The physics, after-updates and IK steps: nothing while a change requested before
    // the first frame is pending.
    void PhysicsExecuteCurrent();
    void PostExecuteCurrent();
    void AnimationIKCurrent(std::int32_t layerIndex);

    State* GetStateObject(std::type_index T) const override;
    State* CurrentStateObject() const override;

    std::shared_ptr<State> currentState;
    std::shared_ptr<State> nextState;
    std::shared_ptr<State> initialState;
    bool onEnter = false;
    bool onExit = false;
    // One object per state class, in the order they were added.
    std::vector<std::pair<std::type_index, std::shared_ptr<State>>> states;

private:
    std::shared_ptr<State> Find(std::type_index T) const;
    // The current state, or the "currentState is null" error of the stepping calls.
    std::shared_ptr<State> CurrentForStep() const;
    // The current state, or a plain null-reference error (contact calls).
    std::shared_ptr<State> CurrentForContact() const;
};
