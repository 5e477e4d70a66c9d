/*
 * Builds lines in the form a·x + b·y = c and solves pairs of them for their crossing point.
 */
#include "core/geometry/Line.h"

namespace GameCore::Scripts::Utils {

Line::Line(engine::Vector2 pA, engine::Vector2 pB) { pass(pA, pB); }

Line& Line::pass(engine::Vector2 pA, engine::Vector2 pB)
{
    if (pA.x == pB.x) {
        a = 1;
        b = 0;
        c = pA.x;
    } else if (pA.y == pB.y) {
        a = 0;
        b = 1;
        c = pA.y;
    } else {
        // Points (0,1) and (1,3) give a = -2, b = 1, c = 1, which is y = 2x + 1.
        a = pA.y - pB.y;
        b = pB.x - pA.x;
        c = a * pA.x + b * pA.y;
    }
    return *this;
}

std::optional<Point> Line::intersection(const Line& line) const
{
    // The determinant of both equations, solved by Cramer's rule; it is also zero when the lines
    // coincide.
    const float d = a * line.b - line.a * b;
    if (d == 0)
        return std::nullopt;
    return Point((line.b * c - b * line.c) / d, (a * line.c - line.a * c) / d);
}

Line& Line::perpendicular(const Line& line, const engine::Vector3& p)
{
    // Pass a different object as `line`: a is overwritten before line.a is read.
    a = -line.b;
    b = line.a;
    c = p.y * line.a - p.x * line.b;
    return *this;
}

}
