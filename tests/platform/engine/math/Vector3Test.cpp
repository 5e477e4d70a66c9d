#include "platform/engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vector3;

namespace {

bool Exactly(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

std::string Text(const Vector3& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST(Vector3MoveTowards, OneStep)
{
    struct Case {
        Vector3 from, to;
        float step;
        Vector3 expected;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}},   // part of the way, along the line
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},         // exactly the distance
        {{0, 0, 0}, {3, 4, 0}, 50, {3, 4, 0}},        // further: the target, never past it
        {{1, 2, 3}, {1, 2, 3}, 1, {1, 2, 3}},         // already there
        {{1, 2, 3}, {4, 6, 3}, 0, {1, 2, 3}},         // no step
        {{0, 0, 0}, {3, 4, 0}, -5, {-3, -4, 0}},      // a negative step moves away
        {{0, 0, 0}, {0, 0, 1e-6f}, 0, {0, 0, 1e-6f}}, // within the tolerance for points: on it
        {{0, 0, 0}, {0, 0, 2}, 2 - 2e-6f, {0, 0, 2}}, // a step that ends within it: on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from) + " -> " + Text(c.to) + " by " + std::to_string(c.step));
        const Vector3 moved = Vector3::MoveTowards(c.from, c.to, c.step);
        EXPECT_TRUE(moved == c.expected) << Text(moved);
        if (Exactly(c.expected, c.to)) {
            EXPECT_TRUE(Exactly(moved, c.to)) << "on the target itself, not near it: " << Text(moved);
        }
    }
}

// Steps in equal amounts from one point to another: the walk never passes the target
// and lands exactly on it after the number of steps that the distance asks for.
TEST(Vector3MoveTowards, AWalkStopsExactlyOnTheTarget)
{
    struct Case {
        Vector3 from, to;
        float step;
        int steps;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {1, 0, 0}, 0.1f, 10},
        {{0, 0, 0}, {0.3f, 0, 0}, 0.1f, 3},
        {{-2.3f, -4.54f, 0}, {-2.3f + 0.92f, -4.54f + 1.05f + 0.525f, 0}, 0.2f, 10},
        {{-2.3f, -4.54f, 0}, {-2.3f, -4.54f + 1.05f * 7, 0}, 12.0f / 60, 37},
        {{100, 100, 0}, {100.7f, 100, 0}, 0.07f, 10},
        {{5, 5, 5}, {-5, -5, -5}, 1, 18},
        // Rounding leaves these a hair short after the last whole step.
        {{-2.3f, -4.54f, 0}, {-2.3f + 0.1f * 3, -4.54f, 0}, 0.1f, 3},
        {{100, -4.54f, 0}, {100 + 0.1f * 5, -4.54f, 0}, 0.1f, 5},
        {{-2.3f, -4.54f, 0}, {-2.3f + 0.12f * 7, -4.54f + 0.16f * 7, 0}, 0.2f, 7},
        {{-2.3f, -4.54f, 0}, {-2.3f + 0.12f * 25, -4.54f + 0.16f * 25, 0}, 0.2f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from) + " -> " + Text(c.to) + " by " + std::to_string(c.step));
        const Vector3 way = c.to - c.from;
        Vector3 at = c.from;
        int steps = 0;
        while (!Exactly(at, c.to) && steps < 1000) {
            const float before = Vector3::Distance(at, c.to);
            at = Vector3::MoveTowards(at, c.to, c.step);
            ++steps;
            ASSERT_GE(Vector3::Dot(c.to - at, way), 0) << "passed the target at step " << steps;
            ASSERT_LT(Vector3::Distance(at, c.to), before) << "no progress at step " << steps;
        }
        EXPECT_EQ(steps, c.steps);
    }
}

}
