#include "platform/backend/sdl/PictureScaler.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

Texture Picture(int width, int height, const std::function<std::array<std::uint8_t, 4>(int, int)>& pixel)
{
    Texture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto p = pixel(x, y);
            picture.rgba.insert(picture.rgba.end(), p.begin(), p.end());
        }
    return picture;
}

std::array<int, 4> At(const std::vector<std::uint8_t>& pixels, int width, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

TEST(PictureScalerTest, ShrinkingAveragesWhatEachPixelCovers)
{
    // Black and white columns, one pixel each: halved, every pixel is the mid grey.
    const Texture stripes = Picture(8, 4, [](int x, int) {
        const std::uint8_t v = x % 2 ? 255 : 0;
        return std::array<std::uint8_t, 4>{v, v, v, 255};
    });
    const auto half = ScalePicture(stripes, {0, 0, 8, 4}, 4, 2);
    ASSERT_EQ(half.size(), 4u * 2 * 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(half, 4, x, y), (std::array<int, 4>{128, 128, 128, 255}));
    // A third of the width: pixels cover one and a half columns each, weighted by how much.
    const auto third = ScalePicture(stripes, {0, 0, 6, 4}, 4, 4);
    EXPECT_EQ(At(third, 4, 0, 0)[0], 85) << "one black column and half a white one";
}

TEST(PictureScalerTest, ClearPixelsDoNotDarkenEdges)
{
    // A red pixel beside clear black ones: the shrunk pixel is half as opaque, and still red.
    const Texture edge = Picture(2, 2, [](int x, int) {
        return x == 0 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 0, 0};
    });
    EXPECT_EQ(At(ScalePicture(edge, {0, 0, 2, 2}, 1, 1), 1, 0, 0), (std::array<int, 4>{255, 0, 0, 128}));
}

TEST(PictureScalerTest, GrowingBlendsNeighboursAndAreasAndMirrorsArePicked)
{
    const Texture ramp = Picture(4, 1, [](int x, int) {
        const auto v = static_cast<std::uint8_t>(x * 60);
        return std::array<std::uint8_t, 4>{v, 0, 0, 255};
    });
    const auto grown = ScalePicture(ramp, {1, 0, 2, 1}, 4, 1);
    ASSERT_EQ(grown.size(), 16u);
    EXPECT_EQ(At(grown, 4, 0, 0)[0], 60) << "the area starts at the second pixel";
    EXPECT_EQ(At(grown, 4, 1, 0)[0], 75) << "a quarter of the way to the next";
    EXPECT_EQ(At(grown, 4, 3, 0)[0], 120);
    const auto mirrored = ScalePicture(ramp, {0, 0, 4, 1}, 4, 1, true);
    EXPECT_EQ(At(mirrored, 4, 0, 0)[0], 180);
    EXPECT_EQ(At(mirrored, 4, 3, 0)[0], 0);
    EXPECT_TRUE(ScalePicture(ramp, {2, 0, 4, 1}, 4, 1).empty()) << "an area past the picture's edge";
    EXPECT_TRUE(ScalePicture(ramp, {0, 0, 4, 1}, 0, 1).empty());
}

TEST(PictureScalerTest, RowsAreBlendedDownTheWholePictureEitherWayUp)
{
    // A ramp down the rows, as the columns' ramp above: each output row is made from
    // the source rows it needs, however many it needs and in whichever order.
    const Texture ramp = Picture(3, 6, [](int, int y) {
        const auto v = static_cast<std::uint8_t>(y * 40);
        return std::array<std::uint8_t, 4>{0, v, 0, 255};
    });
    struct Case {
        int height;
        bool upsideDown;
        std::vector<int> greens; // top to bottom
    };
    for (const Case& c : {Case{12, false, {0, 10, 30, 50, 70, 90, 110, 130, 150, 170, 190, 200}},
             Case{3, false, {20, 100, 180}}, Case{2, true, {160, 40}}, Case{1, false, {100}}}) {
        SCOPED_TRACE(c.height);
        const auto scaled = ScalePicture(ramp, {0, 0, 3, 6}, 3, c.height, false, c.upsideDown);
        ASSERT_EQ(scaled.size(), static_cast<std::size_t>(3 * c.height * 4));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_NEAR(At(scaled, 3, x, y)[1], c.greens[static_cast<std::size_t>(y)], 1) << x << ", " << y;
    }
}

}
}
