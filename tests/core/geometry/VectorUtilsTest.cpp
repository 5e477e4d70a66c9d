/*
 * Checks geometry helpers on literal inputs: direction angles, rotation, projection onto a line,
 * segment membership, comparison of directions and rounding. The calls are static and the tests
 * share no state, so their order does not matter. The projection is checked through VecterExtend
 * as well, which must agree exactly with VectorUtils.
 */
#include "core/geometry/VectorUtils.h"

#include "core/geometry/VecterExtend.h"

#include <gtest/gtest.h>

#include <string>

using engine::Vector2;
using engine::Vector3;
using GameCore::Scripts::Utils::VecterExtend;
using GameCore::Scripts::Utils::VectorUtils;

namespace {

TEST(VectorUtilsTest, AnglesOfADirection)
{
    // The first angle runs anticlockwise from +x, the second clockwise from straight down, so the
    // second is 270 minus the first, wrapped into 0 to 360: -135 gives 405, hence 45. Equal points
    // have no direction and give 0 for both.
    const struct {
        Vector2 from, to;
        float angle, angleNew;
    } cases[] = {
        {{0, 0}, {0, -1}, -90, 0},
        {{0, 0}, {1, 0}, 0, 270},
        {{0, 0}, {0, 1}, 90, 180},
        {{0, 0}, {-1, 0}, 180, 90},
        {{1, 1}, {0, 0}, -135, 45},
        {{2, 3}, {2, 3}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y
                                        << ")");
        EXPECT_NEAR(VectorUtils::AngleBetweenVector2(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(VectorUtils::AngleBetweenVector2New(c.from, c.to), c.angleNew, 1e-3f);
    }
}

TEST(VectorUtilsTest, RotationPointTurnsAboutTheCentre)
{
    // The offset from the centre, (2, 0), turns anticlockwise to (0, 2), which lands on (1, 3).
    // The point keeps its own z of 2.
    const Vector3 rotated = VectorUtils::RotationPoint({1, 1, 0}, {3, 1, 2}, 90);
    EXPECT_NEAR(rotated.x, 1, 1e-5f);
    EXPECT_NEAR(rotated.y, 3, 1e-5f);
    EXPECT_NEAR(rotated.z, 2, 1e-5f);
}

TEST(VectorUtilsTest, GetPointOnLineProjectsOntoTheLine)
{
    // The line has no ends: (-3, 2) projects onto y = x at (-3 + 2) / 2 = -0.5, before the first
    // point. When both line points coincide, the distance is the one to that point, here the root
    // of 16 + 9 + 4.
    const struct {
        std::string name;
        Vector3 point, lineP1, lineP2;
        Vector3 expected;
        float distance;
    } cases[] = {
        {"above a horizontal line", {2, 5, 0}, {0, 1, 0}, {4, 1, 0}, {2, 1, 0}, 4},
        {"beyond the segment's end", {-3, 2, 0}, {0, 0, 0}, {1, 1, 0}, {-0.5f, -0.5f, 0}, 3.5355339f},
        {"in 3D", {0, 0, 7}, {0, 0, 0}, {0, 0, 2}, {0, 0, 7}, 0},
        {"a line of one point gives that point", {5, 5, 5}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 5.3851648f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 onLine = VectorUtils::GetPointOnLine(c.point, c.lineP1, c.lineP2);
        EXPECT_NEAR(onLine.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(onLine.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(onLine.z, c.expected.z, 1e-5f);
        EXPECT_EQ(VecterExtend::getPointOnLine(c.point, c.lineP1, c.lineP2), onLine);
        EXPECT_NEAR(VectorUtils::GetDistanceToLine(c.point, c.lineP1, c.lineP2), c.distance, 1e-4f);
    }
}

TEST(VectorUtilsTest, IsPointOnLineSegmentsTellsInsideFromOutside)
{
    // The outside points lie on the same infinite line, y = x / 2, so only their being past the
    // ends rules them out. An end itself counts as inside.
    const Vector3 start(0, 0, 0);
    const Vector3 end(4, 2, 0);
    EXPECT_TRUE(VectorUtils::IsPointOnLineSegments({2, 1, 0}, start, end));
    EXPECT_TRUE(VectorUtils::IsPointOnLineSegments(end, start, end));
    EXPECT_FALSE(VectorUtils::IsPointOnLineSegments({6, 3, 0}, start, end));
    EXPECT_FALSE(VectorUtils::IsPointOnLineSegments({-2, -1, 0}, start, end));
}

TEST(VectorUtilsTest, IsSameWayComparesDirectionsInXAndYOnly)
{
    EXPECT_TRUE(VectorUtils::IsSameWay({1, 1, 0}, {5, 5, 0}));
    // Directions are compared with a tolerance: (100, 0.5) normalises to a y of about 0.005 and
    // passes, while (10, 1) gives about 0.1 and fails.
    EXPECT_TRUE(VectorUtils::IsSameWay({1, 0, 0}, {100, 0.5f, 0}));
    EXPECT_FALSE(VectorUtils::IsSameWay({1, 0, 0}, {10, 1, 0}));
    EXPECT_FALSE(VectorUtils::IsSameWay({1, 1, 0}, {-1, -1, 0}));
    // z shortens the normalised x and y, but is not compared itself.
    EXPECT_FALSE(VectorUtils::IsSameWay({1, 0, 0}, {1, 0, 1}));
    EXPECT_TRUE(VectorUtils::IsSameWay({1, 0, 1}, {1, 0, -1}));
}

TEST(VectorUtilsTest, RoundGoesToTheEvenDigitOnTies)
{
    // The tied inputs are exact in binary, so they are true ties: 0.125 scales to 12.5 and goes to
    // 12, 0.375 to 37.5 and goes to 38.
    const struct {
        Vector2 value;
        int decimals;
        Vector2 expected;
    } cases[] = {
        {{2.5f, 3.5f}, 0, {2, 4}},
        {{-0.5f, -1.5f}, 0, {0, -2}},
        {{0.125f, 0.375f}, 2, {0.12f, 0.38f}},
        {{1.23456f, -7.891f}, 3, {1.235f, -7.891f}},
    };
    for (const auto& c : cases) {
        const Vector2 rounded = VectorUtils::Round(c.value, c.decimals);
        EXPECT_FLOAT_EQ(rounded.x, c.expected.x) << c.value.x;
        EXPECT_FLOAT_EQ(rounded.y, c.expected.y) << c.value.y;
    }
}

}
