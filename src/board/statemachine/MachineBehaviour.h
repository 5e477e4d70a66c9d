#pragma once

#include "board/statemachine/MachineCore.h"
#include "platform/engine/objects/Component.h"

#include <cstdint>
#include <optional>
#include <typeindex>
#include <string>

// A state machine that is a scene component: it initialises on its first frame and
// passes the engine's per-frame, physics and after-updates calls to its current
// state. Its name is the name of its scene object.
class MachineBehaviour : public engine::Component, public MachineCore {
public:
    const std::string& name() const override;
    void SetName(const std::string& value) override;

    // The animation inverse-kinematics pass of the host.
    void OnAnimatorIK(std::int32_t layerIndex);

protected:
    MachineBehaviour() = default;
    MachineBehaviour(const MachineBehaviour&) = default;

    // First frame: Initialize(), before the first Update.
    void Start() override;
    virtual void Initialize();
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // Now, unless the resting state is current with no change pending.
    double NextWorkTime() const override;
    // The state in which the machine only waits for input: while it is current, the
    // machine needs no frames of its own. Without one, every frame is the machine's.
    void SetRestingState(std::type_index state) { restingState_ = state; }

private:
    std::optional<std::type_index> restingState_;
};
