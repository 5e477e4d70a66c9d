#pragma once

#include "board/statemachine/MachineCore.h"
#include "board/statemachine/State.h"

#include <cstdint>
#include <string>

// A machine that is itself a state of another machine, so that machines nest. Its
// name is "<owner's name>.<its full class name>", set when it is initialised.
class MachineState : public State, public MachineCore {
public:
    const std::string& name() const override { return name_; }
    void SetName(const std::string& value) override { name_ = value; }

    void Initialize() override;
    void Execute() override;
    void PhysicsExecute() override;
    void PostExecute() override;
    void CollisionEnter(const Collision2D& collision) override;
    void CollisionStay(const Collision2D& collision) override;
    void CollisionExit(const Collision2D& collision) override;
    void TriggerEnter(engine::Collider2D* collider) override;
    void TriggerStay(engine::Collider2D* collider) override;
    void TriggerExit(engine::Collider2D* collider) override;
    void AnimationIK(std::int32_t layerIndex) override;

protected:
    MachineState() = default;

private:
    std::string name_;
};
