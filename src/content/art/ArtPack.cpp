/*
 * Finds a picture by name in a packed block of bytes and turns it into a sprite. Load checks the
 * header, scans the index and hands the matching entry to Decode, which checks the entry's fields
 * before it unpacks the pixels. The private readers do no checks themselves, so HeaderFault must
 * have come back empty before they are used. Failures travel up as a null sprite with a reason in
 * `fault`, and Load logs that reason once.
 */
#include "content/art/ArtPack.h"

#include "content/art/ArtPackFormat.h"
#include "platform/engine/system/Debug.h"

#include <lz4.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace content {

namespace {

using Format = ArtPackFormat;

bool Finite(float value) { return std::isfinite(value); }

// Stores the reason and returns null, so each check in Decode can end in a single return.
std::shared_ptr<const engine::Sprite> Fail(std::string& fault, std::string why)
{
    fault = std::move(why);
    return nullptr;
}

}

ArtPack::ArtPack(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

std::string ArtPack::HeaderFault() const
{
    // The length is tested first, so memcmp and the header reads below stay inside the bytes.
    if (bytes_.size() < Format::headerSize || std::memcmp(bytes_.data(), Format::magic.data(), Format::magic.size()) != 0)
        return "the pack has no valid header";
    // The total size follows the 8-byte magic and the 4-byte count.
    const std::uint32_t size = Format::ReadU32(bytes_.data() + 12);
    if (size != bytes_.size())
        return "the pack is " + std::to_string(bytes_.size()) + " bytes, its header says " + std::to_string(size);
    // Dividing the room left avoids multiplying an unchecked count. An entry takes 32 + 4 * 12 =
    // 80 bytes, so a pack of 1016 bytes can hold at most (1016 - 16) / 80 = 12 entries.
    if (Count() > (bytes_.size() - Format::headerSize) / Format::entrySize)
        return "the pack's index runs past its end";
    return {};
}

std::uint32_t ArtPack::Count() const { return Format::ReadU32(bytes_.data() + 8); }

std::string_view ArtPack::NameAt(std::uint32_t index) const
{
    const auto* name = reinterpret_cast<const char*>(bytes_.data() + Format::headerSize + index * Format::entrySize);
    // The length is capped at the name field, so a name without a zero does not run on into the
    // numbers after it.
    return {name, strnlen(name, Format::nameSize)};
}

std::vector<std::string> ArtPack::Names() const
{
    std::vector<std::string> names;
    if (!HeaderFault().empty())
        return names;
    for (std::uint32_t i = 0; i < Count(); ++i)
        names.emplace_back(NameAt(i));
    return names;
}

std::shared_ptr<const engine::Sprite> ArtPack::Load(std::string_view name) const
{
    std::string fault = HeaderFault();
    std::shared_ptr<const engine::Sprite> sprite;
    if (fault.empty()) {
        const std::uint32_t count = Count();
        std::uint32_t index = 0;
        // A linear search: if a name occurs twice, the first entry wins.
        while (index < count && NameAt(index) != name)
            ++index;
        if (index == count)
            fault = "the pack has no such picture";
        else
            sprite = Decode(index, fault);
    }
    if (!sprite)
        engine::Debug::LogError("The picture \"" + std::string(name) + "\" cannot be read from the art pack: " + fault);
    return sprite;
}

std::shared_ptr<const engine::Sprite> ArtPack::Decode(std::uint32_t index, std::string& fault) const
{
    const std::uint8_t* entry = bytes_.data() + Format::headerSize + index * Format::entrySize;
    // NameAt would accept a name filling all 32 bytes, but the format demands a closing zero.
    if (std::memchr(entry, 0, Format::nameSize) == nullptr)
        return Fail(fault, "its name is not ended");
    const auto field = [entry](Format::Field which) { return Format::ReadU32(entry + Format::nameSize + 4 * which); };
    // The stored bits are reinterpreted as a float, not converted from an integer value.
    const auto real = [&field](Format::Field which) { return std::bit_cast<float>(field(which)); };

    const std::uint32_t width = field(Format::width), height = field(Format::height);
    if (width == 0 || height == 0 || width > Format::maxSide || height > Format::maxSide)
        return Fail(fault, "its size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    const float pixelsPerUnit = real(Format::pixelsPerUnit);
    const float pivotX = real(Format::pivotX), pivotY = real(Format::pivotY);
    const float left = real(Format::borderLeft), bottom = real(Format::borderBottom);
    const float right = real(Format::borderRight), top = real(Format::borderTop);
    const bool bordersFit = left >= 0 && right >= 0 && top >= 0 && bottom >= 0 &&
        left + right <= static_cast<float>(width) && top + bottom <= static_cast<float>(height);
    // The borders need no Finite test: NaN fails every comparison in bordersFit, and an infinite
    // border cannot fit within the width or height.
    if (!(Finite(pixelsPerUnit) && pixelsPerUnit > 0) || !Finite(pivotX) || !Finite(pivotY) || !bordersFit)
        return Fail(fault, "its pixels per unit, pivot or borders are out of range");

    // The data lies after the index and within the pack.
    const std::size_t dataStart = Format::headerSize + std::size_t{Count()} * Format::entrySize;
    const std::size_t offset = field(Format::dataOffset), size = field(Format::dataSize);
    // The order matters: offset is known not to exceed the pack's size before it is subtracted,
    // otherwise the unsigned difference would wrap round to a huge number. The INT_MAX limit is
    // there because LZ4 takes its lengths as int.
    if (offset < dataStart || offset > bytes_.size() || size > bytes_.size() - offset || size > INT_MAX)
        return Fail(fault, "its data lies outside the pack");
    const std::span<const std::uint8_t> data = bytes_.subspan(offset, size);
    // Checked before decoding, since damaged data could still unpack to the expected length.
    if (Format::Checksum(data) != field(Format::dataChecksum))
        return Fail(fault, "its data is damaged");

    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::string(NameAt(index));
    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    // maxSide keeps this within an int for the casts below: 4096 * 4096 * 4 is 67,108,864 bytes.
    const std::size_t pixelBytes = std::size_t{width} * height * 4;
    texture->rgba.resize(pixelBytes);
    const int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(data.data()),
        reinterpret_cast<char*>(texture->rgba.data()), static_cast<int>(size), static_cast<int>(pixelBytes));
    // LZ4 returns a negative number for malformed input and the count of bytes written otherwise,
    // so this one comparison catches both broken and short data.
    if (decoded != static_cast<int>(pixelBytes))
        return Fail(fault, "its data does not decode to its size");

    // The sprite is copied into one that can still be changed, so the borders can be set before it
    // is returned as const.
    auto sprite = std::make_shared<engine::Sprite>(
        *engine::Sprite::FromTexture(std::move(texture), pixelsPerUnit, {pivotX, pivotY}));
    sprite->borderLeft = left;
    sprite->borderBottom = bottom;
    sprite->borderRight = right;
    sprite->borderTop = top;
    return sprite;
}

}
