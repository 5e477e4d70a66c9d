#pragma once

#include "platform/engine/math/Vector2.h"

namespace GameCore::Scripts::Utils {

// A point of the plane for the line formulas.
class Point {
public:
    float x = 0;
    float y = 0;

    Point() = default;
    Point(float _x, float _y);
    explicit Point(engine::Vector2 vector);

    engine::Vector2 getVector() const;
    // This point mirrored through `point`.
    Point getPointSymmetry(const Point& point) const;
};

}
