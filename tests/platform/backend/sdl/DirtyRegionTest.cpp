/*
 * Checks which screen areas are reported as changed between two frames, each given as a list of
 * traces: a number and a rectangle. The first test runs one table of later frames against a single
 * earlier frame and compares areas after sorting. The second drives up the number of separate
 * areas to reach the limit at which they are merged.
 */
#include "platform/backend/sdl/DirtyRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>

namespace engine {
namespace {

using Rect = DirtyRegion::Rect;
using Traces = std::vector<DirtyRegion::Trace>;

// The areas in a fixed order: which one comes first does not matter.
std::vector<Rect> Sorted(std::vector<Rect> rects)
{
    std::sort(rects.begin(), rects.end(),
        [](const Rect& a, const Rect& b) { return std::tie(a.left, a.top) < std::tie(b.left, b.top); });
    return rects;
}

}

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup in
// engine, where it would not see a function hidden in there.
void PrintTo(const DirtyRegion::Rect& r, std::ostream* out)
{
    *out << "[" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ")";
}

namespace {

TEST(DirtyRegionTest, OnlyCommandsThatChangedOrMovedInTheListCount)
{
    const Traces before{{1, {0, 0, 100, 100}}, {2, {10, 10, 20, 20}}, {3, {50, 50, 60, 60}}, {4, {80, 0, 90, 10}}};
    struct Case {
        const char* name;
        Traces after;
        std::vector<Rect> expected;
    };
    const Case cases[] = {
        {"the same frame", before, {}},
        {"one picture moved: where it was and where it is",
            {{1, {0, 0, 100, 100}}, {7, {30, 10, 40, 20}}, {3, {50, 50, 60, 60}}, {4, {80, 0, 90, 10}}},
            {{10, 10, 20, 20}, {30, 10, 40, 20}}},
        {"a small move: both places make one area",
            {{1, {0, 0, 100, 100}}, {7, {15, 10, 25, 20}}, {3, {50, 50, 60, 60}}, {4, {80, 0, 90, 10}}},
            {{10, 10, 25, 20}}},
        {"a command gone from the middle: it and nothing else",
            {{1, {0, 0, 100, 100}}, {3, {50, 50, 60, 60}}, {4, {80, 0, 90, 10}}}, {{10, 10, 20, 20}}},
        {"a command added at the end",
            {{1, {0, 0, 100, 100}}, {2, {10, 10, 20, 20}}, {3, {50, 50, 60, 60}}, {4, {80, 0, 90, 10}},
                {5, {0, 90, 5, 95}}},
            {{0, 90, 5, 95}}},
        {"two commands swap places: both, since their order changed",
            {{1, {0, 0, 100, 100}}, {3, {50, 50, 60, 60}}, {2, {10, 10, 20, 20}}, {4, {80, 0, 90, 10}}},
            {{10, 10, 20, 20}, {50, 50, 60, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sorted orders by left, then top, so the expected lists must be written in that order
        // too.
        EXPECT_EQ(Sorted(DirtyRegion::Between(before, c.after)), c.expected);
    }
}

TEST(DirtyRegionTest, ManySeparateAreasBecomeOne)
{
    Traces before, after;
    for (int i = 0; i < 10; ++i) {
        // Same rectangles but new numbers, 0 to 9 against 100 to 109, so all ten traces count as
        // changed although nothing moved.
        before.push_back({static_cast<std::uint64_t>(i), {i * 20, 0, i * 20 + 5, 5}});
        after.push_back({static_cast<std::uint64_t>(100 + i), {i * 20, 0, i * 20 + 5, 5}});
    }
    // Ten areas exceed the limit of 8 and become their bounding box, whose right edge is 9 * 20 +
    // 5 = 185. A limit of 10 is not exceeded, so they stay apart.
    EXPECT_EQ(DirtyRegion::Between(before, after, 8), std::vector<Rect>({{0, 0, 185, 5}}));
    EXPECT_EQ(DirtyRegion::Between(before, after, 10).size(), 10u);
}

}
}
