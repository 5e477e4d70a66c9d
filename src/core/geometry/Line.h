#pragma once

#include "core/geometry/Point.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <optional>

namespace GameCore::Scripts::Utils {

// The line a·x + b·y = c.
class Line {
public:
    float a = 0;
    float b = 0;
    float c = 0;

    Line() = default;
    Line(engine::Vector2 pA, engine::Vector2 pB);

    // Becomes the line through both points (a vertical line when they are equal).
    Line& pass(engine::Vector2 pA, engine::Vector2 pB);
    // The crossing point, or none for parallel lines.
    std::optional<Point> intersection(const Line& line) const;
    // Becomes the line through p (x and y) at right angles to `line`.
    Line& perpendicular(const Line& line, const engine::Vector3& p);
};

}
