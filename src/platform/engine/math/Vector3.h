#pragma once

#include "platform/engine/math/Vector2.h"

#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const
    {
        const float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
    {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    // The point maxDistanceDelta further from current towards target, never past it. A
    // step that reaches the target, or ends on it within the engine's tolerance for
    // points, returns the target itself, so that a move in steps stops exactly there.
    // A negative delta moves away from the target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
    {
        const Vector3 toTarget = target - current;
        const float sqrDistance = toTarget.sqrMagnitude();
        if (sqrDistance == 0)
            return target;
        const float distance = std::sqrt(sqrDistance);
        const float left = distance - maxDistanceDelta;
        if (maxDistanceDelta >= 0 && (left <= 0 || left * left < sqrPointTolerance))
            return target;
        return current + toTarget * (maxDistanceDelta / distance);
    }
    // Projection of v on the direction of onNormal; zero for a zero direction.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal)
    {
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < 1.17549435e-38f)
            return zero();
        return onNormal * (Dot(v, onNormal) / sqr);
    }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Equality within the engine's small tolerance, as the engine compares points.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < sqrPointTolerance; }

    // The square of the distance below which two points count as one.
    static constexpr float sqrPointTolerance = 9.99999944e-11f;
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

}
