/*
 * Paints the interface pictures and checks their pixels directly, with no renderer running. One
 * test sweeps a list of pictures for size, clear corners and dark fringes; the others check that a
 * sliced panel can be stretched and that the hand's pivot sits at its fingertip. Pixels are read
 * as four bytes each, row by row from the top, with alpha last.
 */
#include "content/paint/UiPainter.h"

#include "content/paint/TilePainter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace content {
namespace {

// The index is not checked, so x and y must lie inside the texture. In one 64 wide, the alpha of
// (1, 2) is byte (2 * 64 + 1) * 4 + 3 = 519.
int Alpha(const engine::Texture& t, int x, int y)
{
    return t.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4 + 3];
}

TEST(UiPainterTest, EveryPictureIsWholeAndHasNoDarkFringes)
{
    const std::vector<std::pair<std::string, std::shared_ptr<const engine::Texture>>> pictures{
        {"tile", PaintTileSprite(64, "tile64")->texture}, {"empty cell", PaintEmptyCellSprite("emptyCell")->texture},
        {"plate", PaintBoardPlateSprite("boardPlate")->texture}, {"panel", PaintPanelSprite("panel")->texture},
        {"button", PaintRoundButtonSprite("roundButton")->texture},
        {"hand", PaintPointingHandSprite("pointingHand")->texture}, {"icon", PaintAppIcon(64)}};
    for (const auto& [name, texture] : pictures) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(texture);
        // An assertion rather than an expectation: a short buffer has to end the test before the
        // reads below run past it.
        ASSERT_EQ(texture->rgba.size(), static_cast<std::size_t>(texture->width * texture->height * 4));
        EXPECT_EQ(Alpha(*texture, 0, 0), 0) << "corners are clear";
        EXPECT_GT(Alpha(*texture, texture->width / 2, texture->height * 2 / 3), 0);
        // A clear pixel beside a painted one has that pixel's colour, so filtering blends no black in.
        int fringes = 0;
        for (int y = 0; y < texture->height; ++y)
            for (int x = 1; x < texture->width; ++x) {
                const std::size_t clear = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->width) +
                                              static_cast<std::size_t>(x)) *
                    4;
                // The pixel to the left, which is why x starts at 1: at 0 this would be the end of
                // the row above, or lie before the buffer.
                const std::size_t painted = clear - 4;
                if (texture->rgba[clear + 3] != 0 || texture->rgba[painted + 3] < 64)
                    continue;
                int difference = 0;
                for (std::size_t c = 0; c < 3; ++c)
                    difference += std::abs(texture->rgba[clear + c] - texture->rgba[painted + c]);
                // The difference sums three channels, so it can reach 765. One of 32 in each
                // channel gives 96 and still passes.
                fringes += difference > 96;
            }
        EXPECT_EQ(fringes, 0);
    }
}

TEST(UiPainterTest, ThePanelStretchesOnlyItsPlainMiddle)
{
    const auto panel = PaintPanelSprite("panel");
    const engine::Texture& t = *panel->texture;
    const auto pixel = [&t](int x, int y) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
        return std::array<int, 4>{t.rgba[i], t.rgba[i + 1], t.rgba[i + 2], t.rgba[i + 3]};
    };
    // Sliced drawing repeats the middle row and column of the border areas: they must
    // hold only the border and fill, never a rounded corner.
    const int left = static_cast<int>(panel->borderLeft), right = t.width - static_cast<int>(panel->borderRight);
    const int top = static_cast<int>(panel->borderTop), bottom = t.height - static_cast<int>(panel->borderBottom);
    // With no middle left between the borders, the loops below would compare nothing and pass.
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    for (int y = 0; y < t.height; ++y)
        for (int x = left; x < right; ++x)
            EXPECT_EQ(pixel(x, y), pixel(left, y)) << x << ", " << y;
    for (int x = 0; x < t.width; ++x)
        for (int y = top; y < bottom; ++y)
            EXPECT_EQ(pixel(x, y), pixel(x, top)) << x << ", " << y;
}

TEST(UiPainterTest, TheHandPointsWithItsPivot)
{
    const auto hand = PaintPointingHandSprite("pointingHand");
    const engine::Texture& t = *hand->texture;
    // The pivot is a fraction of the size with y counted from the bottom, while rows count from
    // the top: 0.75 of a height of 100 is row 25.
    const int tipX = static_cast<int>(hand->pivot.x * hand->width);
    const int tipY = static_cast<int>((1 - hand->pivot.y) * hand->height);
    EXPECT_EQ(Alpha(t, tipX, tipY + 6), 255) << "the finger is just below the pivot";
    EXPECT_EQ(Alpha(t, tipX, std::max(tipY - 6, 0)), 0) << "nothing above it";
    EXPECT_EQ(PaintAppIcon(48)->width, 48);
}

}
}
