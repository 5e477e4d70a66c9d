/*
 * Builds shapes as functions giving a point's signed distance: negative inside, zero on the edge,
 * positive outside. Their lambdas capture by value, so a shape outlives the call that made it and
 * can be nested in others.
 */
#include "content/art/Shapes.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vector2;

float HexagonDistance(Vector2 at, Vector2 centre, float radius, float rounding)
{
    // Folds the point into one sixth of the hexagon, then measures to its top edge.
    constexpr float kx = -0.866025404f, ky = 0.5f, kz = 0.577350269f;
    // Taking the rounding off here and again from the result keeps the corner tips at `radius`:
    // with 10 and 2, the sharp tip at 8 is carried back out to 10.
    const float apothem = (radius - rounding) * std::sqrt(3.0f) / 2;
    Vector2 p(std::fabs(at.x - centre.x), std::fabs(at.y - centre.y));
    const float fold = 2 * std::min(kx * p.x + ky * p.y, 0.0f);
    p = {p.x - fold * kx, p.y - fold * ky};
    const Vector2 edge(std::clamp(p.x, -kz * apothem, kz * apothem), apothem);
    const Vector2 d = p - edge;
    return std::copysign(d.magnitude(), d.y) - rounding;
}

Shape Hexagon(Vector2 centre, float radius, float rounding)
{
    return [=](Vector2 at) { return HexagonDistance(at, centre, radius, rounding); };
}

Shape RoundedBox(Vector2 centre, Vector2 half, float rounding)
{
    return [=](Vector2 at) {
        const Vector2 q(std::fabs(at.x - centre.x) - half.x + rounding, std::fabs(at.y - centre.y) - half.y + rounding);
        const Vector2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
        // At the corner of half size (10, 6) with rounding 2, q is (2, 2) and the result 2.83 - 2
        // = 0.83, outside the curve.
        return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - rounding;
    };
}

Shape Circle(Vector2 centre, float radius)
{
    return [=](Vector2 at) { return Vector2::Distance(at, centre) - radius; };
}

Shape Capsule(Vector2 a, Vector2 b, float radius)
{
    return [=](Vector2 at) {
        const Vector2 ab = b - a;
        // The floor under the divisor avoids 0 / 0 when a equals b; t is then 0, leaving a circle.
        const float t = std::clamp(Vector2::Dot(at - a, ab) / std::max(ab.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
        return Vector2::Distance(at, a + ab * t) - radius;
    };
}

Shape Union(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](Vector2 at) { return std::min(a(at), b(at)); };
}

Shape Intersection(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](Vector2 at) { return std::max(a(at), b(at)); };
}

Shape Outline(Shape shape, float width)
{
    // With width 4, distances of -2 and 2 both become 0, the band's two edges.
    return [shape = std::move(shape), half = width / 2](Vector2 at) { return std::fabs(shape(at)) - half; };
}

Shape Grown(Shape shape, float amount)
{
    return [shape = std::move(shape), amount](Vector2 at) { return shape(at) - amount; };
}

Shape Moved(Shape shape, Vector2 offset)
{
    return [shape = std::move(shape), offset](Vector2 at) { return shape(at - offset); };
}

}
