#pragma once

#include "board/statemachine/MachineCore.h"
#include "platform/engine/Component.h"

#include <cstdint>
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
};
