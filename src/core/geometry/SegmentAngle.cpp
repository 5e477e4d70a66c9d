/*
 * Derives a segment's rotation from the arc cosine of its normalised x component.
 */
#include "core/geometry/SegmentAngle.h"

#include "platform/engine/math/Mathf.h"

#include <cmath>

float SegmentAngle(const engine::Vector3& from, const engine::Vector3& to)
{
    const engine::Vector3 direction = to - from;
    const float length = direction.magnitude();
    // The clamp keeps rounding from pushing the ratio past 1, where acos returns NaN.
    const float unsignedAngle = length < 1e-15f
        ? 0.0f
        : std::acos(engine::Mathf::Clamp(direction.x / length, -1, 1)) * engine::Mathf::Rad2Deg;
    // From (0,0) to (1,-1) the unsigned 45 becomes 315.
    return to.y < from.y ? 360 - unsignedAngle : unsignedAngle;
}
