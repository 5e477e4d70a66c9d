/*
 * Encodes given pixels with libpng and a single colour with libjpeg, both straight into byte
 * vectors. The Claiming helpers start from a valid small picture and overwrite the size fields of
 * its header, so a short buffer can announce a huge picture.
 */
#pragma once

// Small PNG and JPEG files made in memory for the decoder's tests.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace imagebytes {

// The row stride is passed as 0, which means tightly packed rows, so pixels must hold width x
// height x 4 bytes, or width x height when gray is set.
inline std::vector<std::byte> Png(int width, int height, const std::vector<std::uint8_t>& pixels, bool gray = false)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = gray ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes into a buffer
    // of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    std::vector<std::byte> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    bytes.resize(size);
    return bytes;
}

// A PNG whose header claims another size (its checksum mended, so only the size is wrong).
inline std::vector<std::byte> PngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::byte> bytes = Png(1, 1, {1, 2, 3, 255});
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height, big-endian.
    const auto put = [&bytes](std::size_t at, std::uint32_t value) {
        // Shifts of 24, 16, 8 and 0 put the highest byte first: 9000 is 0x2328 and becomes 00 00
        // 23 28.
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = std::byte(static_cast<std::uint8_t>(value >> (24 - 8 * i)));
    };
    put(16, width);
    put(20, height);
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12. It is stored right behind them, at 12 + 17 = 29.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()) + 12, 17);
    put(29, static_cast<std::uint32_t>(crc));
    return bytes;
}

inline std::vector<std::byte> Jpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[static_cast<std::size_t>(x) * 3] = r;
        row[static_cast<std::size_t>(x) * 3 + 1] = g;
        row[static_cast<std::size_t>(x) * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // out and size are final only after this call, so the copy has to follow it.
    jpeg_finish_compress(&info);
    std::vector<std::byte> bytes(reinterpret_cast<std::byte*>(out), reinterpret_cast<std::byte*>(out) + size);
    jpeg_destroy_compress(&info);
    // The buffer made by jpeg_mem_dest belongs to the caller; destroying the compressor does not
    // free it.
    std::free(out);
    return bytes;
}

// A JPEG whose frame header claims another size.
inline std::vector<std::byte> JpegClaiming(std::uint16_t width, std::uint16_t height)
{
    std::vector<std::byte> bytes = Jpeg(8, 8, 10, 20, 30);
    // The search starts behind the two-byte start marker, and the bound keeps bytes[i + 8] inside
    // the buffer. C0 marks a baseline frame and C2 a progressive one. A side of 60000 is 0xEA60
    // and is stored as EA 60.
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == std::byte{0xff} && (bytes[i + 1] == std::byte{0xc0} || bytes[i + 1] == std::byte{0xc2})) {
            // FF C0, length (2), precision (1), height (2), width (2).
            bytes[i + 5] = std::byte(static_cast<std::uint8_t>(height >> 8));
            bytes[i + 6] = std::byte(static_cast<std::uint8_t>(height));
            bytes[i + 7] = std::byte(static_cast<std::uint8_t>(width >> 8));
            bytes[i + 8] = std::byte(static_cast<std::uint8_t>(width));
            return bytes;
        }
    throw std::runtime_error("no frame header");
}

}
