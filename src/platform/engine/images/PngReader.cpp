/*
 * Uses libpng's simplified API in two steps: beginning the read gives the size, finishing it gives
 * the pixels. The texture is changed only once both have succeeded, so a failure leaves it as it
 * was.
 */
#include "platform/engine/images/PngReader.h"

#include "platform/engine/images/ImageDecoder.h"

#include <png.h>

namespace engine {

std::string PngReader::Read(std::span<const std::byte> bytes, Texture& texture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return image.message;
    if (std::string refused = ImageDecoder::CheckSize(image.width, image.height); !refused.empty()) {
        png_image_free(&image);
        return refused;
    }
    // Must come before PNG_IMAGE_SIZE, which depends on it: 4 bytes a pixel. libpng converts grey
    // or palette pictures to this format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::string error = image.message;
        png_image_free(&image);
        return error;
    }
    texture.width = static_cast<int>(image.width);
    texture.height = static_cast<int>(image.height);
    texture.rgba = std::move(pixels);
    return {};
}

std::string PngReader::ReadSize(std::span<const std::byte> bytes, long long& width, long long& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return image.message;
    width = image.width;
    height = image.height;
    // No finishing call follows to release what libpng holds for the begun read.
    png_image_free(&image);
    return {};
}

}
