#pragma once

#include "platform/engine/render/Texture.h"
#include "platform/io/Result.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace engine {

// What the first bytes of a file say it holds.
enum class ImageFormat { Unknown, Png, Jpeg };

// A picture's size as its header gives it.
struct ImageSize {
    long long width = 0;
    long long height = 0;
};

// Turns PNG or JPEG bytes into a texture (RGBA, rows top to bottom), the same on
// every backend. Pictures larger than the limits below are refused before any
// pixel memory is taken, so a hostile header cannot ask for gigabytes.
class ImageDecoder {
public:
    static constexpr int maxSide = 8192;
    static constexpr std::size_t maxPixels = std::size_t{16} * 1024 * 1024;

    // The texture is named `name`; truncated, damaged or unknown bytes give the reason.
    static io::Result<std::shared_ptr<Texture>> Decode(std::span<const std::byte> bytes, const std::string& name);
    // The picture in a file, named after the file.
    static io::Result<std::shared_ptr<Texture>> DecodeFile(const std::string& path);
    // The format the signature at the start of the bytes names.
    static ImageFormat FormatOf(std::span<const std::byte> bytes);
    // The size in the PNG or JPEG header (the first frame header of a JPEG), read
    // without decoding a pixel, so that a caller may refuse a picture before it
    // costs its pixel memory; else why not.
    static io::Result<ImageSize> ReadSize(std::span<const std::byte> bytes);
    // Empty when a picture of that size may be decoded, else why not.
    static std::string CheckSize(long long width, long long height);
};

}
