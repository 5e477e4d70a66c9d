#pragma once

#include "core/Singleton.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <functional>

// Turns the first touch into world-space press, drag and release notifications
// (z = 0), and tests points against 2D colliders. A press at exactly (0, 0, 0)
// counts as no press. The handlers are static: whoever sets one clears it again.
class InputController : public Singleton<InputController> {
    ENGINE_COMPONENT(InputController)
public:
    // True when some 2D collider contains the point (x, y); never allocates.
    bool OverCollider(const engine::Vector3& position);

    inline static std::function<void(engine::Vector3)> doMouseDown;
    inline static std::function<void(engine::Vector3 start, engine::Vector3 current)> doMouseDrag;
    inline static std::function<void(engine::Vector3)> doMouseUp;

    engine::Ref<engine::Camera> _camera;
    engine::Vector3 pointStart;
    engine::Vector3 pointDrag;
    engine::Vector3 pointEnd;

protected:
    void Update() override;

private:
    void Press(const engine::Vector3& point);
    void Drag(const engine::Vector3& point);
    void Release(const engine::Vector3& point);
    bool HasPress() const;

    std::array<engine::Collider2D*, 1> results{};
};
