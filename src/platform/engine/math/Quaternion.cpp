/*
 * Builds rotations from Euler angles, reads the angles back, and combines, applies and compares
 * rotations. Euler and eulerAngles rely on the same axis order, so they must change together. The
 * maths assumes unit quaternions, and nothing here renormalises.
 */
#include "platform/engine/math/Quaternion.h"

#include "platform/engine/math/Mathf.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    const Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    const Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    // The rightmost factor acts on a vector first.
    return qy * qx * qz;
}

static float Wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (d >= 360.0f)
        d -= 360.0f;
    return d;
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Euler(): rotation order z, x, y.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // With x at 90 degrees either way, y and z turn about the same axis, so y takes the whole
    // turn: Euler(90, 50, 20) reads back as about (90, 30, 0).
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(Mathf::PI / 2, sinX);
        ey = 2.0f * std::atan2(y, w);
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
        w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const
{
    const Quaternion p(v.x, v.y, v.z, 0);
    const Quaternion r = *this * p * Inverse(*this);
    return {r.x, r.y, r.z};
}

bool Quaternion::operator==(const Quaternion& o) const
{
    // For unit quaternions this is the cosine of half the angle between them, so rotations within
    // roughly 0.16 degrees compare equal.
    const float dot = x * o.x + y * o.y + z * o.z + w * o.w;
    return dot > 0.999999f;
}

}
