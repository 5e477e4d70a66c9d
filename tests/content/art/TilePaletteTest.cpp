/*
 * The tile colours are measured here for how well they can be told apart, with normal and with
 * colour-blind vision. A colour is turned to linear RGB, passed through a vision matrix where one
 * applies, then converted to OKLab or CIELAB, where a plain distance stands for a perceived
 * difference. The tests set lower bounds on those distances, stricter for neighbouring values than
 * for arbitrary pairs in OKLab, and on lightness steps and hue angles.
 */
#include "content/art/TilePalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace content {
namespace {

using Vec3 = std::array<float, 3>;

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Alpha is dropped; the colours are compared as if opaque.
Vec3 LinearRgb(engine::Color c) { return {Linear(c.r), Linear(c.g), Linear(c.b)}; }

// Each row of the matrix gives one output channel. The clamp is needed because the vision matrices
// can leave the range: pure green through the protanopia matrix gives a red of 1.052583, cut to 1,
// and a blue of -0.048116, raised to 0.
Vec3 Times(const std::array<Vec3, 3>& m, const Vec3& v)
{
    Vec3 out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0f, 1.0f);
    return out;
}

// OKLab (L from 0 black to 1 white), where distances follow perceived differences.
Vec3 OkLab(const Vec3& rgb)
{
    // The weights of each of these three sums add up to 1, so white gives 1, 1, 1 and ends as L =
    // 1 with the two colour axes at about 0.
    const float l = std::cbrt(0.4122214708f * rgb[0] + 0.5363325363f * rgb[1] + 0.0514459929f * rgb[2]);
    const float m = std::cbrt(0.2119034982f * rgb[0] + 0.6806995451f * rgb[1] + 0.1073969566f * rgb[2]);
    const float s = std::cbrt(0.0883024619f * rgb[0] + 0.2817188376f * rgb[1] + 0.6299787005f * rgb[2]);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
        1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
        0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Serves both colour spaces, whose scales differ: OKLab lightness runs to 1 and CIELAB lightness
// to 100, so a limit for one means nothing for the other.
float Distance(const Vec3& a, const Vec3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// How the colours look to someone without working red or green cones (Machado, Oliveira and Fernandes, 2009).
const std::array<Vec3, 3> normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row adds up to about 1, which leaves white and the greys as they are.
const std::array<Vec3, 3> protanopia{
    {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
const std::array<Vec3, 3> deuteranopia{
    {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
// And without working blue cones.
const std::array<Vec3, 3> tritanopia{
    {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};

// CIELAB under the D65 white, from linear sRGB.
Vec3 CieLab(const Vec3& rgb)
{
    // The straight piece replaces the cube root near black, where that is very steep; both give
    // about 0.2069 at the changeover.
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    // X and Z are divided by those of the white point, whose Y is already 1, so white comes out as
    // lightness 116 - 16 = 100 with no tint.
    const float x = (0.4124564f * rgb[0] + 0.3575761f * rgb[1] + 0.1804375f * rgb[2]) / 0.95047f;
    const float y = 0.2126729f * rgb[0] + 0.7151522f * rgb[1] + 0.0721750f * rgb[2];
    const float z = (0.0193339f * rgb[0] + 0.1191920f * rgb[1] + 0.9503041f * rgb[2]) / 1.08883f;
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST(TilePaletteTest, NeighbouringValuesStepInLightnessAndStayApartForColourBlindPlayers)
{
    for (std::size_t i = 0; i + 1 < tileValues.size(); ++i) {
        const int a = tileValues[i], b = tileValues[i + 1];
        SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
        // Lightness alone, so a pair that differs just in hue does not pass.
        EXPECT_GE(std::fabs(OkLab(LinearRgb(TileColor(a)))[0] - OkLab(LinearRgb(TileColor(b)))[0]), 0.2f);
        for (const auto* vision : {&normal, &protanopia, &deuteranopia})
            EXPECT_GE(
                Distance(OkLab(Times(*vision, LinearRgb(TileColor(a)))), OkLab(Times(*vision, LinearRgb(TileColor(b))))),
                0.15f);
    }
}

TEST(TilePaletteTest, EveryTwoTilesStayApartForEveryKindOfColourVision)
{
    const std::array<std::pair<const char*, const std::array<Vec3, 3>*>, 4> visions{
        {{"normal", &normal}, {"protanopia", &protanopia}, {"deuteranopia", &deuteranopia}, {"tritanopia", &tritanopia}}};
    for (const auto& [name, vision] : visions) {
        SCOPED_TRACE(name);
        for (std::size_t i = 0; i < tileValues.size(); ++i)
            for (std::size_t j = i + 1; j < tileValues.size(); ++j) {
                const int a = tileValues[i], b = tileValues[j];
                SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
                // The CIE 1976 colour difference: 15 and more reads as another colour at a glance.
                EXPECT_GE(Distance(CieLab(Times(*vision, LinearRgb(TileColor(a)))),
                              CieLab(Times(*vision, LinearRgb(TileColor(b))))),
                    15.0f);
            }
    }
}

TEST(TilePaletteTest, EveryValueHasItsOwnHueAndNoTwoTilesLookAlike)
{
    for (std::size_t i = 0; i < tileValues.size(); ++i)
        for (std::size_t j = i + 1; j < tileValues.size(); ++j) {
            const int a = tileValues[i], b = tileValues[j];
            SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
            const Vec3 labA = OkLab(LinearRgb(TileColor(a))), labB = OkLab(LinearRgb(TileColor(b)));
            const float hueA = std::atan2(labA[2], labA[1]), hueB = std::atan2(labB[2], labB[1]);
            // The remainder wraps the difference to at most half a turn: hues of 170 and -170
            // degrees differ by 340, which becomes -20, so they count as 20 apart.
            const float apart = std::fabs(std::remainder(hueA - hueB, 2 * std::numbers::pi_v<float>));
            EXPECT_GE(apart * 180 / std::numbers::pi_v<float>, 15.0f);
            // The limit is lower than the 0.15 asked of neighbours, since this loop covers all
            // pairs.
            for (const auto* vision : {&normal, &protanopia, &deuteranopia})
                EXPECT_GE(Distance(OkLab(Times(*vision, LinearRgb(TileColor(a)))),
                              OkLab(Times(*vision, LinearRgb(TileColor(b))))),
                    0.06f);
        }
}

}
}
