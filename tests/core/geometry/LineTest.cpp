/*
 * Checks lines held as a * x + b * y = c: how the coefficients follow from two points, where two
 * lines cross, and how a perpendicular through a point is built. Parallel lines yield an empty
 * optional, so a crossing has to be tested before it is read.
 */
#include "core/geometry/Line.h"

#include <gtest/gtest.h>

#include <string>

using engine::Vector2;
using GameCore::Scripts::Utils::Line;
using GameCore::Scripts::Utils::Point;

namespace {

TEST(LineTest, PassPicksTheFormOfTheLineThroughTwoPoints)
{
    // Slanted lines are not normalised: (1, 2) to (3, 6) gives a = 2 - 6 = -4, b = 3 - 1 = 2 and c
    // = -4 * 1 + 2 * 2 = 0. Vertical and horizontal ones use a coefficient of 1, with c as the
    // fixed x or y.
    const struct {
        std::string name;
        Vector2 pA, pB;
        float a, b, c;
    } cases[] = {
        {"equal points give the vertical line", {3, 4}, {3, 4}, 1, 0, 3},
        {"vertical", {3, 4}, {3, -1}, 1, 0, 3},
        {"horizontal", {1, 4}, {5, 4}, 0, 1, 4},
        {"slanted", {1, 2}, {3, 6}, -4, 2, 0},
        {"slanted off the origin", {0, 1}, {2, 0}, 1, 2, 2},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Line line(testCase.pA, testCase.pB);
        EXPECT_FLOAT_EQ(line.a, testCase.a);
        EXPECT_FLOAT_EQ(line.b, testCase.b);
        EXPECT_FLOAT_EQ(line.c, testCase.c);
    }
}

TEST(LineTest, IntersectionIsTheCrossingPointOrNoneForParallels)
{
    const Line diagonal({0, 0}, {2, 2});
    // y = x meets x + y = 4 at (2, 2).
    const std::optional<Point> crossing = diagonal.intersection(Line({0, 4}, {4, 0}));
    ASSERT_TRUE(crossing.has_value());
    EXPECT_FLOAT_EQ(crossing->x, 2);
    EXPECT_FLOAT_EQ(crossing->y, 2);

    EXPECT_FALSE(diagonal.intersection(Line({0, 1}, {1, 2})).has_value());
    EXPECT_FALSE(Line({1, 0}, {1, 5}).intersection(Line({3, 0}, {3, 5})).has_value());
}

TEST(LineTest, PerpendicularGoesThroughThePointAtRightAngles)
{
    const Line diagonal({0, 0}, {2, 2});
    Line perpendicular;
    // The call overwrites the default line and returns that same object. The 9 is a depth that
    // plays no part in the checks below.
    EXPECT_EQ(&perpendicular.perpendicular(diagonal, {0, 4, 9}), &perpendicular);
    // Normals at right angles, and the point (0, 4) lies on it.
    EXPECT_FLOAT_EQ(perpendicular.a * diagonal.a + perpendicular.b * diagonal.b, 0);
    EXPECT_FLOAT_EQ(perpendicular.a * 0 + perpendicular.b * 4, perpendicular.c);
    const std::optional<Point> foot = diagonal.intersection(perpendicular);
    ASSERT_TRUE(foot.has_value());
    EXPECT_FLOAT_EQ(foot->x, 2);
    EXPECT_FLOAT_EQ(foot->y, 2);
}

}
