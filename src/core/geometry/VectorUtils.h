#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace GameCore::Scripts::Utils {

// Angle, rotation and projection formulas on engine vectors. Angles in degrees.
class VectorUtils {
public:
    // The angle of the direction from fromVec1 to toVec2 against the x axis, in
    // [-180, 180]: negative when the direction points down.
    static float AngleBetweenVector2(engine::Vector2 fromVec1, engine::Vector2 toVec2);
    // The direction from toVec2 back to fromVec1 as a compass bearing: 0 along +y,
    // 90 along +x, in [0, 360).
    static float AngleBetweenVector2New(engine::Vector2 fromVec1, engine::Vector2 toVec2);
    // `point` rotated about `center` by `angle` around the z axis.
    static engine::Vector3 RotationPoint(const engine::Vector3& center, const engine::Vector3& point, float angle);
    // The foot of the perpendicular from `point` on the line through lineP1 and
    // lineP2; lineP1 when the two are (almost) the same point.
    static engine::Vector3 GetPointOnLine(const engine::Vector3& point, const engine::Vector3& lineP1,
        const engine::Vector3& lineP2);
    static float GetDistanceToLine(const engine::Vector3& point, const engine::Vector3& lineP1,
        const engine::Vector3& lineP2);
    // For a point already on the line: whether it lies between the two ends.
    static bool IsPointOnLineSegments(const engine::Vector3& pointOnLine, const engine::Vector3& positionStart,
        const engine::Vector3& positionEnd);
    // Whether the directions agree within 0.01 in x and in y (z is ignored).
    static bool IsSameWay(const engine::Vector3& vectorA, const engine::Vector3& vectorB);
    // Each component rounded to `decimalPart` decimals (0 to 15) in double
    // precision, ties to the even digit.
    static engine::Vector2 Round(engine::Vector2 vector2, int decimalPart);
};

}
