/*
 * Holds a colour as four floats and multiplies colours channel by channel, alpha included, without
 * clamping.
 */
#pragma once

namespace engine {

// RGBA colour with float channels from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // Opaque black by the field defaults, unlike clear(), whose alpha is 0.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA-style construction for authored palettes.
    static constexpr Color FromRgb(unsigned rgb, float alpha = 1)
    {
        // Red is taken from bits 16 to 23, green from 8 to 15, blue from 0 to 7: 0xFF8000 gives 1,
        // about 0.502 and 0.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

}
