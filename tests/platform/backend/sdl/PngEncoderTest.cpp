/*
 * Checks the PNG encoder by feeding it rows in bands and decoding the finished file, which must
 * give back the same size and bytes. The calls go in order: construct with the full size, add rows
 * from the top down, then finish. The second test breaks that contract in three ways and expects
 * an empty file and an error text.
 */
#include "platform/backend/sdl/PngEncoder.h"
#include "platform/engine/images/ImageDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// A picture whose every pixel differs from its neighbours, with some alpha.
std::vector<std::uint8_t> Pattern(int width, int height)
{
    // For the 37 by 23 picture no channel wraps: 36 * 7 = 252 is the largest product, and alpha
    // runs from 255 down to 219.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t(x ^ y), std::uint8_t(255 - x)});
    return rgba;
}

TEST(PngEncoderTest, RowsGivenInBandsOfAnySizeMakeThePictureTheyHold)
{
    const int width = 37, height = 23;
    const std::vector<std::uint8_t> rgba = Pattern(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // The last band is cut to the rows left: with 16 the bands are 16 and 7 rows, with 5 they are
    // four fives and a three.
    for (const int band : {1, 5, 16, height}) {
        SCOPED_TRACE(band);
        PngEncoder png(width, height);
        for (int top = 0; top < height; top += band)
            ASSERT_TRUE(png.AddRows(rgba.data() + rowBytes * static_cast<std::size_t>(top), std::min(band, height - top),
                rowBytes));
        const std::vector<std::byte> bytes = png.Finish();
        ASSERT_FALSE(bytes.empty()) << png.error();
        const auto decoded = ImageDecoder::Decode(bytes, "pattern");
        ASSERT_TRUE(decoded) << decoded.ErrorText();
        EXPECT_EQ(decoded.Value()->width, width);
        EXPECT_EQ(decoded.Value()->height, height);
        EXPECT_EQ(decoded.Value()->rgba, rgba);
    }
}

TEST(PngEncoderTest, APictureWithoutPixelsOrWithRowsTooManyOrMissingGivesNoFile)
{
    const std::vector<std::uint8_t> rgba = Pattern(4, 4);
    {
        PngEncoder empty(0, 4);
        EXPECT_FALSE(empty.AddRows(rgba.data(), 1, 16));
        EXPECT_TRUE(empty.Finish().empty());
        EXPECT_FALSE(empty.error().empty());
    }
    {
        // Three rows offered to a picture of two are refused, and finishing afterwards fails too.
        PngEncoder tooMany(4, 2);
        EXPECT_FALSE(tooMany.AddRows(rgba.data(), 3, 16));
        EXPECT_TRUE(tooMany.Finish().empty());
        EXPECT_FALSE(tooMany.error().empty());
    }
    {
        // Three of four rows are valid input so far, so AddRows succeeds; the gap shows up in
        // Finish.
        PngEncoder missing(4, 4);
        EXPECT_TRUE(missing.AddRows(rgba.data(), 3, 16));
        EXPECT_TRUE(missing.Finish().empty());
        EXPECT_FALSE(missing.error().empty());
    }
}

}
}
