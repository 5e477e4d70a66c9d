/*
 * Stateless vector formulas for angles, rotation, projection and rounding. The distance to a line
 * builds on the projected point, and the segment test builds on the direction comparison.
 */
#include "core/geometry/VectorUtils.h"

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"

#include <cmath>

namespace GameCore::Scripts::Utils {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

float VectorUtils::AngleBetweenVector2(Vector2 fromVec1, Vector2 toVec2)
{
    const Vector2 direction = toVec2 - fromVec1;
    const Vector2 axis(1, 0);
    const float denominator = std::sqrt(axis.sqrMagnitude() * direction.sqrMagnitude());
    float angle = 0;
    // Coinciding points have no direction; the angle then stays 0 and the division is avoided.
    if (denominator >= 1e-15f) {
        const float cosine = Mathf::Clamp(Vector2::Dot(axis, direction) / denominator, -1, 1);
        angle = std::acos(cosine) * Mathf::Rad2Deg;
    }
    // acos cannot tell up from down, so y decides the sign: from (0,0) to (1,-1) gives -45.
    return toVec2.y < fromVec1.y ? -angle : angle;
}

float VectorUtils::AngleBetweenVector2New(Vector2 fromVec1, Vector2 toVec2)
{
    // Passing x before y to atan2 measures from +y instead of +x. With fromVec1 (-1,0) and toVec2
    // (0,0) it yields -90, which the next line turns into 270.
    const float bearing = std::atan2(fromVec1.x - toVec2.x, fromVec1.y - toVec2.y) * Mathf::Rad2Deg;
    return std::fmod(bearing + 360, 360.0f);
}

Vector3 VectorUtils::RotationPoint(const Vector3& center, const Vector3& point, float angle)
{
    // The point is moved so that the centre is the origin, rotated there and moved back.
    return engine::Quaternion::Euler(0, 0, angle) * (point - center) + center;
}

Vector3 VectorUtils::GetPointOnLine(const Vector3& point, const Vector3& lineP1, const Vector3& lineP2)
{
    return lineP1 + Vector3::Project(point - lineP1, lineP2 - lineP1);
}

float VectorUtils::GetDistanceToLine(const Vector3& point, const Vector3& lineP1, const Vector3& lineP2)
{
    return Vector3::Distance(point, GetPointOnLine(point, lineP1, lineP2));
}

// On a line from x = 0 to x = 5, the point x = 2 gives vectors +2 and -3, which point opposite
// ways, so it lies inside.
bool VectorUtils::IsPointOnLineSegments(const Vector3& pointOnLine, const Vector3& positionStart,
    const Vector3& positionEnd)
{
    // Both ends on the same side means the point lies outside the segment.
    return !IsSameWay(pointOnLine - positionStart, pointOnLine - positionEnd);
}

bool VectorUtils::IsSameWay(const Vector3& vectorA, const Vector3& vectorB)
{
    // Normalising first makes the comparison depend on direction alone, not on length.
    const Vector3 a = vectorA.normalized();
    const Vector3 b = vectorB.normalized();
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

Vector2 VectorUtils::Round(Vector2 vector2, int decimalPart)
{
    const double scale = std::pow(10.0, decimalPart);
    // nearbyint follows the default rounding mode, which rounds ties to even.
    const auto round = [scale](float value) {
        // With two decimals, 0.125 scales to exactly 12.5, rounds to the even 12 and becomes 0.12.
        return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
    };
    return {round(vector2.x), round(vector2.y)};
}

}
