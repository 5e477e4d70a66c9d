/*
 * Chooses a reader by the leading bytes, not by the file's name, and turns the reader's error
 * text, empty on success, into a Result. DecodeFile loads the file and continues in Decode. The
 * readers call CheckSize back between the header and the pixels, which is where the limits take
 * hold; ReadSize does not apply them, so it also reports sizes that Decode refuses.
 */
#include "platform/engine/images/ImageDecoder.h"

#include "platform/engine/images/JpegReader.h"
#include "platform/engine/images/PngReader.h"
#include "platform/io/AtomicFile.h"

#include <filesystem>

namespace engine {

namespace {

bool StartsWith(std::span<const std::byte> bytes, std::initializer_list<unsigned> prefix)
{
    // Too few bytes are no match; this also keeps the index below in range.
    if (bytes.size() < prefix.size())
        return false;
    std::size_t i = 0;
    for (const unsigned expected : prefix)
        if (std::to_integer<unsigned>(bytes[i++]) != expected)
            return false;
    return true;
}

std::string UnknownFormat(std::span<const std::byte> bytes)
{
    return bytes.empty() ? "no bytes" : "neither a PNG nor a JPEG picture";
}

}

ImageFormat ImageDecoder::FormatOf(std::span<const std::byte> bytes)
{
    // The whole eight-byte PNG signature; for JPEG, the start-of-image marker and the first byte
    // of the next marker are enough.
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}))
        return ImageFormat::Png;
    if (StartsWith(bytes, {0xff, 0xd8, 0xff}))
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

io::Result<ImageSize> ImageDecoder::ReadSize(std::span<const std::byte> bytes)
{
    ImageSize size;
    std::string error;
    switch (FormatOf(bytes)) {
    case ImageFormat::Png: error = PngReader::ReadSize(bytes, size.width, size.height); break;
    case ImageFormat::Jpeg: error = JpegReader::ReadSize(bytes, size.width, size.height); break;
    case ImageFormat::Unknown: error = UnknownFormat(bytes); break;
    }
    if (!error.empty())
        return io::Error{"Cannot read the picture's size: " + error};
    return size;
}

io::Result<std::shared_ptr<Texture>> ImageDecoder::Decode(std::span<const std::byte> bytes, const std::string& name)
{
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    std::string error;
    switch (FormatOf(bytes)) {
    case ImageFormat::Png: error = PngReader::Read(bytes, *texture); break;
    case ImageFormat::Jpeg: error = JpegReader::Read(bytes, *texture); break;
    case ImageFormat::Unknown: error = UnknownFormat(bytes); break;
    }
    if (!error.empty())
        return io::Error{"Cannot decode the picture '" + name + "': " + error};
    return texture;
}

io::Result<std::shared_ptr<Texture>> ImageDecoder::DecodeFile(const std::string& path)
{
    const auto bytes = io::AtomicFile::Read(path);
    if (!bytes)
        return io::Error{"Cannot read the picture " + path};
    // The texture's name loses the folder and the last extension: "ui/a.b.png" becomes "a.b".
    return Decode(*bytes, std::filesystem::path(path).stem().string());
}

std::string ImageDecoder::CheckSize(long long width, long long height)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0)
        return "empty picture (" + size + ")";
    // The sides are tested first, so the product is at most 8192 x 8192 and cannot overflow. Both
    // limits count: 8192x2048 is exactly 16777216 pixels and passes, 8192x2049 is refused.
    if (width > maxSide || height > maxSide ||
        static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) > maxPixels)
        return "picture too large (" + size + ", at most " + std::to_string(maxSide) + " a side and " +
            std::to_string(maxPixels) + " pixels)";
    return {};
}

}
