/*
 * Decides whether bytes are an acceptable picture and turns a picture file into a texture. Refusal
 * runs its checks from the extension to the first bytes to the size and stops at the first that
 * fails. Load reads the file with a byte limit, puts it through Refusal and decodes only what
 * passed.
 */
#include "ads/house/AdsPicture.h"

#include "platform/engine/images/ImageDecoder.h"
#include "platform/io/DataFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace ZentikAds {

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The character is taken as unsigned because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

engine::ImageFormat FormatNamed(std::string_view extension)
{
    const std::string lower = Lower(extension);
    if (lower == "png")
        return engine::ImageFormat::Png;
    if (lower == "jpg" || lower == "jpeg")
        return engine::ImageFormat::Jpeg;
    return engine::ImageFormat::Unknown;
}

// Refusal returns on Unknown before it asks for a name, so whatever is not PNG here is JPEG.
const char* Name(engine::ImageFormat format) { return format == engine::ImageFormat::Png ? "PNG" : "JPEG"; }

}

bool AdsPicture::IsPictureExtension(std::string_view extension)
{
    return FormatNamed(extension) != engine::ImageFormat::Unknown;
}

std::string AdsPicture::Refusal(std::span<const std::byte> bytes, std::string_view extension)
{
    // A path's extension comes with its dot (".png"), while FormatNamed compares without it.
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    const engine::ImageFormat named = FormatNamed(extension);
    if (named == engine::ImageFormat::Unknown)
        return "not a picture's extension";
    if (engine::ImageDecoder::FormatOf(bytes) != named)
        return std::string("its first bytes are not those of a ") + Name(named) + " picture";
    const auto size = engine::ImageDecoder::ReadSize(bytes);
    if (!size)
        return size.ErrorText();
    const auto [width, height] = size.Value();
    // A 4096x100 picture is refused here, before Load would decode it.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", not 1 to " +
            std::to_string(maxSide) + " pixels a side";
    return {};
}

io::Result<std::shared_ptr<engine::Texture>> AdsPicture::Load(const std::string& path)
{
    const auto bytes = io::DataFile::Read(path, maxFileBytes);
    if (!bytes)
        return io::Error{bytes.ErrorText(), bytes.ErrorKind()};
    const std::filesystem::path file(path);
    if (std::string refused = Refusal(bytes.Value(), file.extension().string()); !refused.empty())
        return io::Error{path + ": " + refused};
    // The stem drops only the last extension: "com.foo.game.png" names the texture "com.foo.game".
    auto texture = engine::ImageDecoder::Decode(bytes.Value(), file.stem().string());
    if (!texture)
        return io::Error{texture.ErrorText()};
    return std::shared_ptr<engine::Texture>(std::move(texture).Value());
}

} // namespace ZentikAds
