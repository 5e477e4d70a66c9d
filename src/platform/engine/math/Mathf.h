/*
 * Clamps and interpolates floats and converts between degrees and radians.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Float helpers in the engine's usual single precision.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 57.29578f;

    // The upper bound is applied last, so hi wins if lo exceeds it.
    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Lerp(10, 20, 1.5) stops at 20, where LerpUnclamped gives 25.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
};

}
