/*
 * Converts points to and from engine vectors and mirrors them.
 */
#include "core/geometry/Point.h"

namespace GameCore::Scripts::Utils {

Point::Point(float _x, float _y) : x(_x), y(_y) {}

Point::Point(engine::Vector2 vector) : x(vector.x), y(vector.y) {}

engine::Vector2 Point::getVector() const { return {x, y}; }

// Mirroring (1,2) through (3,3) gives (5,4).
Point Point::getPointSymmetry(const Point& point) const { return {2 * point.x - x, 2 * point.y - y}; }

}
