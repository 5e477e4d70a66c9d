/*
 * Checks that mirroring (1, 5) through (3, 2) gives twice the centre minus the point, (5, -1), and
 * that a default point is the origin.
 */
#include "core/geometry/Point.h"

#include <gtest/gtest.h>

using engine::Vector2;
using GameCore::Scripts::Utils::Point;

namespace {

TEST(PointTest, GetPointSymmetryMirrorsThroughTheGivenPoint)
{
    const Point mirrored = Point(Vector2(1, 5)).getPointSymmetry(Point(3, 2));
    EXPECT_EQ(mirrored.getVector(), Vector2(5, -1));
    EXPECT_EQ(Point().getVector(), Vector2(0, 0));
}

}
