#include "content/paint/ArtCanvas.h"

#include <gtest/gtest.h>

namespace content {
namespace {

using engine::Color;

int Alpha(const engine::Texture& t, int x, int y)
{
    return t.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4 + 3];
}

TEST(ArtCanvasTest, EdgesAreCrispOrFadeOverTheirSoftnessCentredOnTheEdge)
{
    struct Case {
        float softness;
        int fadeFrom, fadeTo; // columns that are partly covered, at most
    };
    for (const Case c : {Case{1, 49, 50}, Case{10, 44, 55}}) {
        SCOPED_TRACE(c.softness);
        ArtCanvas canvas(100, 40);
        canvas.Paint(Box({-farAway, -farAway}, {50, farAway}), Color::white(), c.softness);
        const auto t = canvas.ToTexture("edge");
        for (int x = 0; x < 100; ++x) {
            const int alpha = Alpha(*t, x, 20);
            if (x < c.fadeFrom) {
                EXPECT_EQ(alpha, 255) << x;
            } else if (x > c.fadeTo) {
                EXPECT_EQ(alpha, 0) << x;
            }
        }
        // Half covered at the edge, and the fade falls the whole way across.
        EXPECT_NEAR((Alpha(*t, 49, 20) + Alpha(*t, 50, 20)) / 2, 128, 8);
        for (int x = c.fadeFrom; x < c.fadeTo; ++x)
            EXPECT_GE(Alpha(*t, x, 20), Alpha(*t, x + 1, 20)) << x;
    }
}

TEST(ArtCanvasTest, HolesAndClipsCutExactlyWhatTheyCover)
{
    // A ring (a circle's outline) cut to a half-plane through its middle: only the
    // ring's right half, nothing of its inside, nothing left of the cut.
    ArtCanvas canvas(100, 100);
    const Shape ring = Outline(Circle({50, 50}, 30), 6);
    canvas.Paint(Intersection(ring, Box({50, -farAway}, {farAway, farAway})), Color::white());
    // A circle cut to a disc it never reaches leaves no trace either, even soft.
    canvas.Paint(Intersection(Outline(Circle({20, 20}, 5), 2), Grown(Circle({20, 20}, 5), -3)), Color::white(), 4);
    const auto t = canvas.ToTexture("ring");
    EXPECT_EQ(Alpha(*t, 80, 50), 255) << "the ring's right side";
    EXPECT_EQ(Alpha(*t, 50, 20), 255) << "the cut runs along a pixel line at the top";
    EXPECT_EQ(Alpha(*t, 49, 20), 0);
    EXPECT_EQ(Alpha(*t, 20, 50), 0) << "the left side is cut away";
    EXPECT_EQ(Alpha(*t, 60, 50), 0) << "the ring's hole";
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(Alpha(*t, x, y), 0) << x << ", " << y;
}

TEST(ArtCanvasTest, ClearPixelsTakeTheColourOfThePaintNextToThem)
{
    ArtCanvas canvas(40, 20);
    canvas.Paint(Box({0, 0}, {10, 20}), Color(1, 0, 0, 0.5f));
    const auto t = canvas.ToTexture("red");
    const auto pixel = [&t](int x) {
        return &t->rgba[(10 * static_cast<std::size_t>(t->width) + static_cast<std::size_t>(x)) * 4];
    };
    EXPECT_EQ(pixel(5)[0], 255) << "straight alpha: the colour undimmed";
    EXPECT_NEAR(pixel(5)[3], 128, 1);
    for (const int x : {10, 13}) {
        EXPECT_EQ(pixel(x)[3], 0);
        EXPECT_EQ(pixel(x)[0], 255) << "a few pixels out, still red: " << x;
    }
    EXPECT_EQ(pixel(30)[0], 0) << "far off, left alone";
}

}
}
