/*
 * Checks ImageDecoder with pictures that imagebytes builds in memory. Decode must give RGBA
 * textures, ReadSize and FormatOf must manage with the leading bytes, and DecodeFile must add a
 * name taken from the path. Results test true on success and carry ErrorText otherwise, so the
 * tests assert the outcome before they use the value. Cases that share a check run as tables, with
 * SCOPED_TRACE naming the row that fails.
 */
#include "platform/engine/images/ImageDecoder.h"

#include "ImageBytes.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::ImageDecoder;

namespace {

TEST(ImageDecoderTest, PngKeepsEveryPixelTopRowFirst)
{
    const std::vector<std::uint8_t> pixels = {
        255,
        0,
        0,
        255,
        0,
        255,
        0,
        128,
        0,
        0,
        255,
        0,
        10,
        20,
        30,
        255,
        40,
        50,
        60,
        255,
        70,
        80,
        90,
        255,
    };
    const auto decoded = ImageDecoder::Decode(imagebytes::Png(3, 2, pixels), "two rows");
    ASSERT_TRUE(decoded) << decoded.ErrorText();
    const engine::Texture& texture = *decoded.Value();
    EXPECT_EQ(texture.name, "two rows");
    EXPECT_EQ(texture.width, 3);
    EXPECT_EQ(texture.height, 2);
    // The third pixel is fully transparent, yet its blue 255 must survive, and the green one keeps
    // 255 at alpha 128: colours are not multiplied by alpha.
    EXPECT_EQ(texture.rgba, pixels);
}

TEST(ImageDecoderTest, GreyPngAndJpegComeOutAsRgba)
{
    const auto grey = ImageDecoder::Decode(imagebytes::Png(2, 1, {0, 200}, true), "grey");
    ASSERT_TRUE(grey) << grey.ErrorText();
    // One grey byte spreads over three channels and alpha is filled in: 200 becomes 200, 200, 200,
    // 255.
    EXPECT_EQ(grey.Value()->rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 200, 200, 200, 255}));

    const auto photo = ImageDecoder::Decode(imagebytes::Jpeg(16, 8, 200, 40, 90), "photo");
    ASSERT_TRUE(photo) << photo.ErrorText();
    const engine::Texture& texture = *photo.Value();
    ASSERT_EQ(texture.width, 16);
    ASSERT_EQ(texture.height, 8);
    // The loop below reads up to i + 3, so a wrong size has to stop the test here.
    ASSERT_EQ(texture.rgba.size(), 16u * 8u * 4u);
    // JPEG is lossy, so each colour may be off by up to 6. It stores no alpha, so that channel
    // must be exactly 255.
    for (std::size_t i = 0; i < texture.rgba.size(); i += 4) {
        EXPECT_NEAR(texture.rgba[i], 200, 6);
        EXPECT_NEAR(texture.rgba[i + 1], 40, 6);
        EXPECT_NEAR(texture.rgba[i + 2], 90, 6);
        EXPECT_EQ(texture.rgba[i + 3], 255);
    }
}

// Works on its own copy, so the argument stays whole. A count above the size would add zero bytes
// instead of cutting.
std::vector<std::byte> FirstBytes(std::vector<std::byte> bytes, std::size_t count)
{
    bytes.resize(count);
    return bytes;
}

// bytes is copied into the call, not moved, so size() gives the full length whichever argument is
// evaluated first.
std::vector<std::byte> FirstHalf(std::vector<std::byte> bytes) { return FirstBytes(bytes, bytes.size() / 2); }

std::vector<std::byte> Text(const std::string& text)
{
    std::vector<std::byte> bytes;
    for (const char c : text)
        bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

TEST(ImageDecoderTest, DamagedUnknownAndOversizedBytesGiveTheReason)
{
    std::vector<std::uint8_t> stripes(32 * 32 * 4);
    // The cast keeps the low eight bits: i = 37 gives 259, stored as 3.
    for (std::size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = static_cast<std::uint8_t>(i * 7);
    // The size rows probe different limits: 9000x1 has a mere 9000 pixels but a long side, while
    // 5000x5000 has shorter sides but 25 million pixels. Both claims sit on a tiny real picture,
    // so the refusal has to come from the header.
    const struct {
        const char* what;
        std::vector<std::byte> bytes;
        // Part of the error text. The rows for cut files ask for the picture's name and no
        // particular cause.
        const char* reasonHas;
    } cases[] = {
        {"no bytes", {}, "no bytes"},
        {"text", Text("<html>not found</html>"), "neither a PNG nor a JPEG picture"},
        {"png signature only", FirstBytes(imagebytes::Png(1, 1, {0, 0, 0, 0}), 8), "'bad'"},
        {"truncated png", FirstHalf(imagebytes::Png(32, 32, stripes)), "'bad'"},
        {"truncated jpeg", FirstHalf(imagebytes::Jpeg(64, 64, 1, 2, 3)), "'bad'"},
        {"png too wide", imagebytes::PngClaiming(9000, 1), "too large (9000x1"},
        {"png too many pixels", imagebytes::PngClaiming(5000, 5000), "too large (5000x5000"},
        {"jpeg too large", imagebytes::JpegClaiming(60000, 60000), "too large (60000x60000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = ImageDecoder::Decode(c.bytes, "bad");
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.ErrorText().find("Cannot decode the picture 'bad': "), std::string::npos) << decoded.ErrorText();
        EXPECT_NE(decoded.ErrorText().find(c.reasonHas), std::string::npos) << decoded.ErrorText();
    }
}

// The size comes from the header alone, so pictures far past the decoder's limits
// and ones whose pixels are damaged still tell it.
TEST(ImageDecoderTest, TheSizeIsReadFromTheHeaderWithoutDecoding)
{
    // The claimed sizes do not match the pixel data behind them, so a reader that decoded the
    // pixels could not report them. The cut JPEG relies on its frame header lying within the first
    // 700 bytes.
    const struct {
        const char* what;
        std::vector<std::byte> bytes;
        engine::ImageFormat format;
        long long width;
        long long height;
    } cases[] = {
        {"png", imagebytes::Png(3, 2, std::vector<std::uint8_t>(3 * 2 * 4)), engine::ImageFormat::Png, 3, 2},
        {"png claiming 8192x2048", imagebytes::PngClaiming(8192, 2048), engine::ImageFormat::Png, 8192, 2048},
        {"png claiming 60000x60000", imagebytes::PngClaiming(60000, 60000), engine::ImageFormat::Png, 60000, 60000},
        {"jpeg", imagebytes::Jpeg(16, 8, 1, 2, 3), engine::ImageFormat::Jpeg, 16, 8},
        {"jpeg claiming 4000x3000", imagebytes::JpegClaiming(4000, 3000), engine::ImageFormat::Jpeg, 4000, 3000},
        {"jpeg cut after its header", FirstBytes(imagebytes::Jpeg(64, 64, 1, 2, 3), 700), engine::ImageFormat::Jpeg, 64,
            64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same bytes go to both calls, so recognising the format must not depend on intact
        // pixels either.
        EXPECT_EQ(ImageDecoder::FormatOf(c.bytes), c.format);
        const auto size = ImageDecoder::ReadSize(c.bytes);
        ASSERT_TRUE(size) << size.ErrorText();
        EXPECT_EQ(size.Value().width, c.width);
        EXPECT_EQ(size.Value().height, c.height);
    }
}

// A signature is enough to recognise the format but holds no dimensions. The 8 PNG bytes and 4
// JPEG bytes therefore fail with the size message, while text fails as neither format.
TEST(ImageDecoderTest, BytesWithoutAHeaderHaveNoSize)
{
    const struct {
        const char* what;
        std::vector<std::byte> bytes;
        const char* reasonHas;
    } cases[] = {
        {"no bytes", {}, "no bytes"},
        {"a shell script", Text("#!/bin/sh\nrm -rf ~\n"), "neither a PNG nor a JPEG picture"},
        {"png signature only", FirstBytes(imagebytes::Png(1, 1, {0, 0, 0, 0}), 8), "Cannot read the picture's size: "},
        {"jpeg start only", FirstBytes(imagebytes::Jpeg(8, 8, 1, 2, 3), 4), "Cannot read the picture's size: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto size = ImageDecoder::ReadSize(c.bytes);
        ASSERT_FALSE(size);
        EXPECT_NE(size.ErrorText().find(c.reasonHas), std::string::npos) << size.ErrorText();
    }
    // FormatOf has no error text to return, so unrecognised bytes give Unknown.
    EXPECT_EQ(ImageDecoder::FormatOf(Text("#!/bin/sh")), engine::ImageFormat::Unknown);
}

TEST(ImageDecoderTest, FilesAreNamedAfterTheirStem)
{
    const TempDataDir dir;
    const auto path = dir.path() / "com.example.game.png";
    const auto bytes = imagebytes::Png(1, 1, {9, 8, 7, 255});
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // DecodeFile opens it. Binary mode keeps line-end bytes from being translated.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const auto decoded = ImageDecoder::DecodeFile(path.string());
    ASSERT_TRUE(decoded) << decoded.ErrorText();
    // Only the last extension is dropped; the earlier dots belong to the name.
    EXPECT_EQ(decoded.Value()->name, "com.example.game");
    EXPECT_EQ(decoded.Value()->rgba, (std::vector<std::uint8_t>{9, 8, 7, 255}));

    const auto missing = ImageDecoder::DecodeFile((dir.path() / "missing.png").string());
    ASSERT_FALSE(missing);
    // An unreadable file is reported with its full path, in a different wording from bytes that
    // fail to decode.
    EXPECT_EQ(missing.ErrorText(), "Cannot read the picture " + (dir.path() / "missing.png").string());
}

}
