#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <cstddef>
#include <string>

namespace engine {

// A motion trail: the path its object travelled during the last `time` seconds,
// drawn as a strip that narrows and fades towards its oldest point.
class TrailRenderer : public Component {
    ENGINE_COMPONENT(TrailRenderer)
public:
    float time = 0.2f;       // seconds a point stays in the trail
    float startWidth = 0.3f; // world units at the head
    float endWidth = 0;      // at the tail
    Color startColor = Color::white();
    Color endColor = Color::clear();
    float minVertexDistance = 0.05f;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool emitting = true;

    // Forgets every recorded point.
    void Clear();
    std::size_t positionCount() const { return count_; }
    Vector3 GetPosition(std::size_t index) const; // oldest first

    void LateUpdate() override;
    // Now while a strip shows (it moves on or fades); a lone point draws nothing.
    double NextWorkTime() const override;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    // A fixed ring, so that recording never allocates.
    static constexpr std::size_t capacity = 64;
    std::array<Point, capacity> points_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

}
