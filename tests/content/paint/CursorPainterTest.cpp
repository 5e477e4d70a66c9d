/*
 * Both ring pictures are checked by walking along the middle row from the centre to the right and
 * noting where bright, nearly opaque pixels begin and end. Those two offsets are then compared
 * with the tile's radius in pixels, and samples just inside or outside them test the clear middle
 * and the dark rim.
 */
#include "content/paint/CursorPainter.h"

#include "content/art/ArtScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace content {
namespace {

// Rows lie one after another with four bytes per pixel: in a texture 10 wide, pixel (3, 2) starts
// at byte 92. Nothing checks the bounds, so x and y must lie inside the picture.
std::array<int, 4> Pixel(const engine::Texture& t, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) *
        4;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2], t.rgba[i + 3]};
}

TEST(CursorPainterTest, ABrightRingRoundATileWithAClearMiddleAndADarkRim)
{
    const auto sprite = PaintCellCursorSprite("cellCursor");
    ASSERT_TRUE(sprite && sprite->texture);
    const engine::Texture& t = *sprite->texture;
    EXPECT_EQ(sprite->pixelsPerUnit, tilePixelsPerUnit) << "drawn at the tiles' scale";
    const int cx = t.width / 2, cy = t.height / 2;
    EXPECT_EQ(Pixel(t, cx, cy)[3], 0) << "the tile's number shows through";
    EXPECT_EQ(Pixel(t, 0, 0)[3], 0);

    // Walking right from the centre: clear over the tile's face, then the bright ring
    // around the tile's corner, then the dark rim, then clear again.
    const int corner = static_cast<int>(std::lround(tileRadius * tilePixelsPerUnit));
    int ringFrom = 0, ringTo = 0;
    for (int x = cx; x < t.width; ++x) {
        const auto p = Pixel(t, x, cy);
        // The largest channel decides, so a tinted ring counts as bright as well.
        if (p[3] > 240 && std::max({p[0], p[1], p[2]}) > 240) {
            // Zero means not found yet, so the first hit is kept while ringTo moves on to the last
            // one.
            ringFrom = ringFrom ? ringFrom : x - cx;
            ringTo = x - cx;
        }
    }
    ASSERT_GT(ringFrom, 0) << "a bright ring";
    EXPECT_GE(ringTo - ringFrom, 5) << "thick enough to see";
    EXPECT_NEAR((ringFrom + ringTo) / 2, corner, 6) << "the ring follows the tile's edge";
    EXPECT_EQ(Pixel(t, cx + ringFrom - 8, cy)[3], 0) << "clear inside the ring";
    const auto rim = Pixel(t, cx + ringTo + 2, cy);
    EXPECT_GT(rim[3], 150);
    EXPECT_LT(rim[0] + rim[1] + rim[2], 120) << "a dark rim keeps the ring apart from light tiles";
}

TEST(CursorPainterTest, ThePickedTilesRingLiesJustOutsideTheLiftedTile)
{
    const auto sprite = PaintSelectionRingSprite("selectionRing");
    ASSERT_TRUE(sprite && sprite->texture);
    const engine::Texture& t = *sprite->texture;
    EXPECT_EQ(sprite->pixelsPerUnit, tilePixelsPerUnit);
    const int cx = t.width / 2, cy = t.height / 2;
    // Clear over the whole lifted tile, its rim included; then white; then a dark rim.
    const int lifted = static_cast<int>(std::lround(tileRadius * selectionLift * tilePixelsPerUnit));
    for (int x = cx; x <= cx + lifted; ++x)
        ASSERT_EQ(Pixel(t, x, cy)[3], 0) << "covers the lifted tile at " << x - cx;
    int ringFrom = 0, ringTo = 0;
    for (int x = cx; x < t.width; ++x) {
        const auto p = Pixel(t, x, cy);
        // Here the smallest channel has to be high, which lets through only near-white pixels,
        // unlike the cell cursor's test.
        if (p[3] > 240 && std::min({p[0], p[1], p[2]}) > 240) {
            ringFrom = ringFrom ? ringFrom : x - cx;
            ringTo = x - cx;
        }
    }
    ASSERT_GT(ringFrom, lifted) << "a white ring outside the tile";
    EXPECT_GE(ringTo - ringFrom, 5) << "thick enough to see";
    // The margin also keeps the rim's sample, two pixels past the ring, within the row.
    EXPECT_LT(ringTo, t.width / 2 - 3) << "all of it inside the picture";
    const auto rim = Pixel(t, cx + ringTo + 2, cy);
    EXPECT_GT(rim[3], 150);
    EXPECT_LT(rim[0] + rim[1] + rim[2], 120) << "a dark rim keeps the ring apart from light tiles";
}

}
}
