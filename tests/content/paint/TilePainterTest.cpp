#include "content/paint/TilePainter.h"

#include "content/art/ColorContrast.h"
#include "content/art/TilePalette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace content {
namespace {

struct Pixel {
    engine::Color color;
    int alpha;
};

Pixel At(const engine::Texture& texture, int x, int y)
{
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) + static_cast<std::size_t>(x)) * 4;
    const auto& p = texture.rgba;
    return {{p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f, p[i + 3] / 255.0f}, p[i + 3]};
}

// The pixel of a sprite's texture at a point given in world units from its pivot (y up).
Pixel AtWorld(const engine::Sprite& sprite, engine::Vector2 offset)
{
    const float x = sprite.pivot.x * sprite.width + offset.x * sprite.pixelsPerUnit;
    const float y = (1 - sprite.pivot.y) * sprite.height - offset.y * sprite.pixelsPerUnit;
    return At(*sprite.texture, static_cast<int>(x), static_cast<int>(y));
}

TEST(TilePainterTest, TilesAreFlatToppedHexagonsOfTheCellSize)
{
    const float radius = tileRadius * tilePixelsPerUnit;
    const float rounding = 10; // pixels, as painted
    const float sharpArea = 1.5f * std::sqrt(3.0f) * radius * radius;
    // Rounding each of the six 120° corners cuts off r² (√3 − π/3), less the edges pushed out to keep the width.
    const float expectedArea = sharpArea * std::pow((radius - rounding + rounding * 2 / std::sqrt(3.0f)) / radius, 2.0f) -
        6 * rounding * rounding * (std::sqrt(3.0f) - std::numbers::pi_v<float> / 3) / 3;
    for (const int value : tileValues) {
        SCOPED_TRACE(value);
        const auto sprite = PaintTileSprite(value, TilePictureName(value));
        ASSERT_TRUE(sprite && sprite->texture);
        EXPECT_EQ(sprite->pixelsPerUnit, tilePixelsPerUnit);
        const engine::Texture& texture = *sprite->texture;
        int area = 0, left = texture.width, right = 0, top = texture.height, bottom = 0;
        for (int y = 0; y < texture.height; ++y)
            for (int x = 0; x < texture.width; ++x)
                if (At(texture, x, y).alpha >= 128) { // the shadow stays fainter than that
                    ++area;
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        EXPECT_NEAR(static_cast<float>(area), expectedArea, expectedArea * 0.03f);
        EXPECT_NEAR(static_cast<float>(right - left) / tilePixelsPerUnit, 2 * tileRadius, 0.03f);
        EXPECT_NEAR(static_cast<float>(bottom - top) / tilePixelsPerUnit, std::sqrt(3.0f) * tileRadius, 0.03f);
        EXPECT_NEAR((left + right) / 2.0f, sprite->pivot.x * sprite->width, 1.0f) << "centred on the pivot";
        EXPECT_NEAR((top + bottom) / 2.0f, (1 - sprite->pivot.y) * sprite->height, 1.0f) << "centred on the pivot";
    }
}

TEST(TilePainterTest, NumbersStandOutFromEveryPartOfTheirTile)
{
    for (const int value : tileValues) {
        SCOPED_TRACE(value);
        const auto sprite = PaintTileSprite(value, TilePictureName(value));
        const engine::Color text = TileTextColor(value);
        // Where a number's strokes can fall: a band across the middle of the face,
        // as wide as the hexagon allows a little inside its rim.
        float worst = 21;
        for (float y = -0.22f; y <= 0.22f; y += 0.01f)
            for (float x = -0.45f; x <= 0.45f; x += 0.01f)
                if (std::fabs(x) + std::fabs(y) / std::sqrt(3.0f) <= 0.45f)
                    worst = std::min(worst, ContrastRatio(AtWorld(*sprite, {x, y}).color, text));
        EXPECT_GE(worst, 4.5f);
    }
}

TEST(TilePainterTest, TheBoardPlateCoversEveryCellFromItsPivotAtCellZero)
{
    const HexLayout layout;
    const auto plate = PaintBoardPlateSprite("boardPlate", layout);
    ASSERT_TRUE(plate && plate->texture);
    for (int column = 0; column < layout.columns; ++column)
        for (int row = 0; row < layout.rows; ++row) {
            const engine::Vector2 cell(layout.LocalPosition({row, column}));
            EXPECT_EQ(AtWorld(*plate, cell).alpha, 255) << row << ", " << column;
        }
    // The outline follows the cells: above the top cell of an even column, below
    // the bottom cell of an odd one, the plate is open.
    const float top = layout.rowSpacing * static_cast<float>(layout.rows - 1);
    EXPECT_LT(AtWorld(*plate, {0, top + 0.75f}).alpha, 128);
    EXPECT_LT(AtWorld(*plate, {layout.columnSpacing, layout.oddColumnShift - 0.8f}).alpha, 128);
    EXPECT_EQ(AtWorld(*plate, {layout.columnSpacing, top + layout.oddColumnShift + 0.45f}).alpha, 255);
}

}
}
