/*
 * Mirrors a point across the line through two others, working in x and y and returning a z of
 * zero. The result is also left in the static SymmetryPoint::v, which the next call overwrites.
 */
#include "core/geometry/SymmetryPoint.h"

#include <gtest/gtest.h>

#include <string>

using engine::Vector2;
using engine::Vector3;
using GameCore::Scripts::Utils::SymmetryPoint;

namespace {

TEST(SymmetryPointTest, MirrorsAcrossTheLineThroughTwoPointsAndDropsZ)
{
    // Across the vertical x = 2, an x of 1 becomes 2 * 2 - 1 = 3 and y stays.
    const struct {
        std::string name;
        Vector3 pA;
        Vector2 pB, pC;
        Vector3 expected;
    } cases[] = {
        {"across the x axis", {1, 1, 5}, {0, 0}, {2, 0}, {1, -1, 0}},
        {"across a vertical line", {1, 3, 0}, {2, 0}, {2, 7}, {3, 3, 0}},
        {"across the diagonal", {4, 0, 2}, {0, 0}, {1, 1}, {0, 4, 0}},
        {"a point on the line stays", {3, 3, 1}, {0, 0}, {1, 1}, {3, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 result = SymmetryPoint::calcPointSymmetry(c.pA, c.pB, c.pC);
        EXPECT_NEAR(result.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(result.y, c.expected.y, 1e-5f);
        EXPECT_EQ(result.z, 0.0f);
        EXPECT_EQ(SymmetryPoint::v, result);
    }
}

}
