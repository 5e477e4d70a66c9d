/*
 * Checks the picture scaler in two ways: against small pictures whose results can be worked out by
 * hand, and against a slow reference that is written here in doubles. The reference finds the
 * source pixels and weights for one output position along each axis, multiplies the two axes'
 * weights and sums colours weighted by alpha. Picture builds the sources and At reads single
 * pixels from the results. The last test covers writing into a caller's buffer with gaps between
 * rows, and the inputs that are refused.
 */
#include "platform/backend/sdl/PictureScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace engine {
namespace {

// Builds a picture by asking the callback for each pixel, row by row from the top. The bytes are
// appended in that order, so rows are packed with no padding, which the index arithmetic in
// ReferenceScale relies on.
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

// The scaler's rules written plainly, in doubles, one output pixel at a time.
std::vector<std::pair<int, double>> ReferenceWeights(int sourceLength, int length, int i)
{
    std::vector<std::pair<int, double>> weights;
    const double scale = static_cast<double>(sourceLength) / length;
    // Shrinking, or keeping the size, averages the span of source pixels that the output pixel
    // covers, each weighted by its overlap. From 6 to 4 the scale is 1.5, so output 0 spans 0 to
    // 1.5 and takes pixel 0 with 1 / 1.5 and pixel 1 with 0.5 / 1.5. The weights add up to 1.
    if (scale >= 1) {
        const double from = i * scale, to = (i + 1) * scale;
        // The test against sourceLength matters when rounding puts the end of the last span
        // slightly past the source: without it a pixel outside the area would be read.
        for (int s = static_cast<int>(from); s < sourceLength && s < to; ++s)
            weights.emplace_back(s, (std::min<double>(s + 1, to) - std::max<double>(s, from)) / scale);
    } else {
        // Growing blends the two source pixels nearest to the output pixel's centre. From 2 to 4
        // the scale is 0.5, so output 1 has its centre at 1.5 * 0.5 - 0.5 = 0.25 and takes 0.75 of
        // pixel 0 and 0.25 of pixel 1. The clamp makes the outermost outputs repeat the edge
        // pixel, as output 0 would otherwise lie at -0.25.
        const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, sourceLength - 1.0);
        const int left = static_cast<int>(centre);
        weights.emplace_back(left, 1 - (centre - left));
        // A centre exactly on a pixel needs no neighbour. At the far end, where the clamp gives
        // sourceLength - 1, the neighbour would lie outside the area.
        if (centre > left)
            weights.emplace_back(left + 1, centre - left);
    }
    return weights;
}

std::vector<std::uint8_t> ReferenceScale(const Texture& picture, PictureArea area, int width, int height, bool mirrored,
    bool upsideDown)
{
    // The area must lie inside the picture and the target size must be positive, as nothing is
    // checked here.
    std::vector<std::uint8_t> result(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::array<double, 4> sum{}; // colour × alpha, and alpha
            for (const auto& [sy, wy] : ReferenceWeights(area.height, height, y))
                for (const auto& [sx, wx] : ReferenceWeights(area.width, width, x)) {
                    const std::size_t i = static_cast<std::size_t>((area.y + sy) * picture.width + area.x + sx) * 4;
                    // Colours are weighted by alpha, so clear pixels add nothing to them. Half
                    // opaque red and half clear black gives an alpha sum of 127.5 and a red sum of
                    // 127.5 * 255; dividing them leaves red at 255.
                    const double weight = wx * wy * picture.rgba[i + 3];
                    for (std::size_t c = 0; c < 3; ++c)
                        sum[c] += weight * picture.rgba[i + c];
                    sum[3] += weight;
                }
            // Mirroring moves just the place written to. The weights are worked out for the
            // unmirrored picture, so a flipped result is the plain one with its columns or rows
            // reversed.
            const int outX = mirrored ? width - 1 - x : x, outY = upsideDown ? height - 1 - y : y;
            std::uint8_t* q = &result[static_cast<std::size_t>(outY * width + outX) * 4];
            q[3] = static_cast<std::uint8_t>(std::min(std::floor(sum[3] + 0.5), 255.0));
            // An alpha that rounds to 0 makes the whole pixel 0, which also keeps the division
            // away from an alpha sum of zero. Here sum[3] is the unrounded alpha, so faint pixels
            // keep their colour precisely.
            for (std::size_t c = 0; c < 3; ++c)
                q[c] = q[3] == 0 ? 0 : static_cast<std::uint8_t>(std::min(std::floor(sum[c] / sum[3] + 0.5), 255.0));
        }
    return result;
}

// Reads one pixel from tightly packed rows; width is the row length in pixels of that result, not
// of the source picture. Positions are not checked against the size.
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
    // Each output pixel covers one black and one white column: (0 + 255) / 2 = 127.5, which rounds
    // up to 128.
    const auto half = ScalePicture(stripes, {0, 0, 8, 4}, 4, 2);
    ASSERT_EQ(half.size(), 4u * 2 * 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(half, 4, x, y), (std::array<int, 4>{128, 128, 128, 255}));
    // A third of the width: pixels cover one and a half columns each, weighted by how much.
    const auto third = ScalePicture(stripes, {0, 0, 6, 4}, 4, 4);
    // The area leaves out the last two columns, so 6 columns become 4: (0 * 1 + 255 * 0.5) / 1.5 =
    // 85.
    EXPECT_EQ(At(third, 4, 0, 0)[0], 85) << "one black column and half a white one";
}

TEST(PictureScalerTest, ClearPixelsDoNotDarkenEdges)
{
    // A red pixel beside clear black ones: the shrunk pixel is half as opaque, and still red.
    const Texture edge = Picture(2, 2, [](int x, int) {
        return x == 0 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 0, 0};
    });
    // Alpha is (255 + 0) / 2 = 127.5, rounded to 128. A plain average of the colours would have
    // halved the red as well.
    EXPECT_EQ(At(ScalePicture(edge, {0, 0, 2, 2}, 1, 1), 1, 0, 0), (std::array<int, 4>{255, 0, 0, 128}));
}

TEST(PictureScalerTest, GrowingBlendsNeighboursAndAreasAndMirrorsArePicked)
{
    const Texture ramp = Picture(4, 1, [](int x, int) {
        const auto v = static_cast<std::uint8_t>(x * 60);
        return std::array<std::uint8_t, 4>{v, 0, 0, 255};
    });
    // The area holds the values 60 and 120, and blending stays within it. If the pixel to its
    // left, with value 0, were drawn in, the first output would be 0.25 * 0 + 0.75 * 60 = 45
    // instead of 60.
    const auto grown = ScalePicture(ramp, {1, 0, 2, 1}, 4, 1);
    ASSERT_EQ(grown.size(), 16u);
    EXPECT_EQ(At(grown, 4, 0, 0)[0], 60) << "the area starts at the second pixel";
    EXPECT_EQ(At(grown, 4, 1, 0)[0], 75) << "a quarter of the way to the next";
    EXPECT_EQ(At(grown, 4, 3, 0)[0], 120);
    const auto mirrored = ScalePicture(ramp, {0, 0, 4, 1}, 4, 1, true);
    EXPECT_EQ(At(mirrored, 4, 0, 0)[0], 180);
    EXPECT_EQ(At(mirrored, 4, 3, 0)[0], 0);
    // The area would end at column 2 + 4 = 6 of a picture 4 wide. It is refused as a whole and not
    // cut to fit.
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
    // Source rows hold 0, 40, 80, 120, 160 and 200. Twelve rows blend neighbours, such as 0.75 * 0
    // + 0.25 * 40 = 10; three rows average pairs, (0 + 40) / 2 = 20. Two rows average threes to 40
    // and 160, swapped because that case is upside down, and a single row averages all six to 100.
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

TEST(PictureScalerTest, MatchesThePlainRulesWithinOne)
{
    enum class Fill { Mixed, Opaque, Clear, White };
    // Mixed: colours at every alpha, clear and barely seen ones among them.
    const auto picture = [](int width, int height, Fill fill) {
        return Picture(width, height, [fill](int x, int y) {
            // The values depend on x and y alone, so each run tests the same pictures. The
            // arithmetic is unsigned because it is meant to wrap, which would be undefined for
            // signed integers.
            const std::uint32_t hash =
                (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u) * 2654435761u;
            const auto byte = [hash](int shift) { return static_cast<std::uint8_t>(hash >> shift); };
            // The four choices are clear, opaque, any alpha at all, and a barely visible 0 to 3.
            // The last makes rounding errors show, since colours are recovered by dividing by a
            // tiny alpha.
            const std::array<std::uint8_t, 4> alphas{0, 255, byte(24), static_cast<std::uint8_t>(byte(24) % 4)};
            switch (fill) {
            case Fill::Opaque: return std::array<std::uint8_t, 4>{byte(0), byte(8), byte(16), 255};
            case Fill::Clear: return std::array<std::uint8_t, 4>{byte(0), byte(8), byte(16), 0};
            case Fill::White: return std::array<std::uint8_t, 4>{255, 255, 255, 255};
            case Fill::Mixed: break;
            }
            return std::array<std::uint8_t, 4>{byte(0), byte(8), byte(16), alphas[(hash >> 5) % 4]};
        });
    };
    struct Case {
        int pictureWidth, pictureHeight;
        PictureArea area;
        int width, height;
        bool mirrored, upsideDown;
        Fill fill;
    };
    const Case cases[] = {
        {1, 1, {0, 0, 1, 1}, 1, 1, false, false, Fill::Mixed},
        {1, 1, {0, 0, 1, 1}, 5, 3, true, true, Fill::Opaque},      // one pixel grown
        {7, 1, {0, 0, 7, 1}, 3, 1, false, false, Fill::Mixed},     // one-pixel rows
        {1, 9, {0, 0, 1, 9}, 1, 4, false, true, Fill::Mixed},      // one-pixel columns
        {9, 9, {0, 0, 9, 9}, 9, 9, true, false, Fill::Mixed},      // the same size
        {13, 11, {0, 0, 13, 11}, 5, 7, false, false, Fill::Mixed}, // odd ratios
        {160, 152, {0, 0, 160, 152}, 75, 71, false, false, Fill::Mixed},
        {160, 152, {0, 0, 160, 152}, 96, 91, true, true, Fill::Mixed},
        {405, 603, {0, 0, 405, 603}, 380, 565, false, false, Fill::Mixed},
        {96, 96, {0, 0, 96, 96}, 150, 150, false, true, Fill::Mixed}, // growing
        {3, 3, {0, 0, 3, 3}, 8, 2, true, false, Fill::Mixed},         // growing across, shrinking down
        {40, 30, {5, 7, 9, 13}, 6, 29, false, false, Fill::Mixed},    // an area inside a larger picture
        {40, 30, {31, 0, 9, 30}, 7, 3, true, true, Fill::Opaque},
        {300, 2, {0, 0, 300, 2}, 1, 1, false, false, Fill::Mixed},   // many pixels into one
        {1000, 3, {0, 0, 1000, 3}, 7, 1, false, false, Fill::White}, // stays white
        {17, 5, {0, 0, 17, 5}, 6, 5, false, false, Fill::Clear},
        {50, 50, {0, 0, 50, 50}, 33, 21, true, false, Fill::Opaque},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " area " << c.area.x << ","
                                        << c.area.y << " " << c.area.width << "x" << c.area.height << " to " << c.width
                                        << "x" << c.height << (c.mirrored ? " mirrored" : "")
                                        << (c.upsideDown ? " upside down" : ""));
        const Texture source = picture(c.pictureWidth, c.pictureHeight, c.fill);
        const auto scaled = ScalePicture(source, c.area, c.width, c.height, c.mirrored, c.upsideDown);
        const auto expected = ReferenceScale(source, c.area, c.width, c.height, c.mirrored, c.upsideDown);
        ASSERT_EQ(scaled.size(), expected.size());
        // Both loops stop after five faults, so that a broken scaler does not print a message for
        // each of the 380 * 565 pixels in the largest case.
        int faults = 0;
        for (int y = 0; y < c.height && faults < 5; ++y)
            for (int x = 0; x < c.width && faults < 5; ++x) {
                const auto got = At(scaled, c.width, x, y), want = At(expected, c.width, x, y);
                // Colours count where both see the pixel; a clear one is clear black.
                const bool seen = got[3] > 0 && want[3] > 0;
                // Alpha must agree within one in any case. Where rounding gives 0 on one side and
                // 1 on the other, the colours cannot be compared: a visible result then passes
                // with any colour, while a clear one must be zero in all four bytes.
                const bool near = std::abs(got[3] - want[3]) <= 1 &&
                    (seen ? std::abs(got[0] - want[0]) <= 1 && std::abs(got[1] - want[1]) <= 1 &&
                                std::abs(got[2] - want[2]) <= 1
                          : got[3] > 0 || got == std::array<int, 4>{});
                if (!near) {
                    ++faults;
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << testing::PrintToString(got) << " instead of "
                                  << testing::PrintToString(want);
                }
            }
        // Stricter than the comparison above, which would let 254 pass: weights that add up to
        // slightly less than one would tint a white picture.
        if (c.fill == Fill::White) {
            EXPECT_TRUE(std::all_of(scaled.begin(), scaled.end(), [](std::uint8_t v) { return v == 255; }));
        }
        // The tolerance above would also accept an alpha of 1 here, so fully clear input is
        // checked again to give nothing but zero bytes, whatever colours its pixels hide.
        if (c.fill == Fill::Clear) {
            EXPECT_TRUE(std::all_of(scaled.begin(), scaled.end(), [](std::uint8_t v) { return v == 0; }));
        }
    }
}

TEST(PictureScalerTest, ScalesIntoRowsApartAndLeavesThemAloneWhenItCannot)
{
    const Texture ramp = Picture(4, 2, [](int x, int y) {
        return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100), 7, 255};
    });
    // Rows of 3 pixels, 20 bytes apart: the 8 bytes between them stay as they were.
    std::vector<std::uint8_t> rows(2 * 20, 0xAB);
    ASSERT_TRUE(ScalePictureInto(ramp, {0, 0, 4, 2}, 3, 2, true, false, rows.data(), 20));
    // The same scaling into packed rows of 3 * 4 = 12 bytes is the yardstick: row y starts at y *
    // 12 here and at y * 20 in the spaced buffer.
    const auto packed = ScalePicture(ramp, {0, 0, 4, 2}, 3, 2, true, false);
    for (std::size_t y = 0; y < 2; ++y) {
        EXPECT_TRUE(std::equal(packed.begin() + static_cast<std::ptrdiff_t>(y * 12),
            packed.begin() + static_cast<std::ptrdiff_t>(y * 12 + 12), rows.begin() + static_cast<std::ptrdiff_t>(y * 20)));
        // Covers the 8 bytes after the last row as well, since the buffer holds two full strides.
        EXPECT_TRUE(std::all_of(rows.begin() + static_cast<std::ptrdiff_t>(y * 20 + 12),
            rows.begin() + static_cast<std::ptrdiff_t>(y * 20 + 20), [](std::uint8_t v) { return v == 0xAB; }));
    }

    std::vector<std::uint8_t> untouched(64, 0xAB);
    EXPECT_FALSE(ScalePictureInto(ramp, {1, 0, 4, 2}, 3, 2, false, false, untouched.data(), 12)) << "past the right edge";
    EXPECT_FALSE(ScalePictureInto(ramp, {0, 0, 4, 2}, 3, 0, false, false, untouched.data(), 12));
    // 2147483647 is the largest 32-bit int, so adding the width to x would overflow. The check
    // must refuse the area without relying on that sum.
    EXPECT_FALSE(ScalableArea(ramp, {2147483647, 0, 4, 2}, 3, 2)) << "an area whose end overflows";
    Texture torn = ramp;
    // One byte short of the 4 * 2 * 4 = 32 needed. The picture is refused even though the one
    // pixel asked for is there.
    torn.rgba.pop_back();
    EXPECT_FALSE(ScalableArea(torn, {0, 0, 1, 1}, 1, 1)) << "pixels that do not fill the picture";
    EXPECT_TRUE(ScalePicture(torn, {0, 0, 1, 1}, 1, 1).empty());
    // Looks back at the two refused ScalePictureInto calls: both had this buffer as their target
    // and must fail before writing a byte.
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](std::uint8_t v) { return v == 0xAB; }));
}

}
}
