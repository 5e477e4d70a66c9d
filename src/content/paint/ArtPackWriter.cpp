/*
 * Collects compressed sprites and lays them out as one block of bytes: a header, an index with one
 * fixed-size entry per picture, then the compressed pixels back to back. Add does the checking and
 * the slow compression, so Bytes only has to compute offsets and copy. Both keep the order in
 * which sprites were added.
 */
#include "content/paint/ArtPackWriter.h"

#include "content/art/ArtPackFormat.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace content {

using Format = ArtPackFormat;

// Every check comes before the entry is stored, so a sprite that is refused leaves the pack as it
// was.
void ArtPackWriter::Add(const engine::Sprite& sprite)
{
    if (!sprite.texture)
        throw std::invalid_argument("a sprite without a texture cannot be packed");
    const engine::Texture& texture = *sprite.texture;
    const std::string& name = texture.name;
    // A name as long as the field is refused too, which leaves at least one zero byte after every
    // stored name.
    if (name.empty() || name.size() >= Format::nameSize)
        throw std::invalid_argument("the picture name \"" + name + "\" is empty or longer than " +
            std::to_string(Format::nameSize - 1) + " characters");
    if (std::any_of(entries_.begin(), entries_.end(), [&name](const Entry& e) { return e.sprite.texture->name == name; }))
        throw std::invalid_argument("the picture \"" + name + "\" is packed twice");
    // The signs are tested first, because a negative side cast to unsigned would turn into a huge
    // number.
    if (texture.width <= 0 || texture.height <= 0 || static_cast<std::uint32_t>(texture.width) > Format::maxSide ||
        static_cast<std::uint32_t>(texture.height) > Format::maxSide ||
        texture.rgba.size() != static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4)
        throw std::invalid_argument("the picture \"" + name + "\" has no valid size or pixels");
    if (sprite.x != 0 || sprite.y != 0 || sprite.width != static_cast<float>(texture.width) ||
        sprite.height != static_cast<float>(texture.height))
        throw std::invalid_argument("the sprite \"" + name + "\" does not cover its whole texture");

    const int size = static_cast<int>(texture.rgba.size());
    // The bound is LZ4's worst case, so even pixels that do not compress fit in the buffer.
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(LZ4_compressBound(size)));
    const int written = LZ4_compress_HC(reinterpret_cast<const char*>(texture.rgba.data()),
        reinterpret_cast<char*>(packed.data()), size, static_cast<int>(packed.size()), LZ4HC_CLEVEL_MAX);
    if (written <= 0)
        throw std::invalid_argument("the picture \"" + name + "\" cannot be compressed");
    packed.resize(static_cast<std::size_t>(written));
    entries_.push_back({sprite, std::move(packed)});
}

std::vector<std::uint8_t> ArtPackWriter::Bytes() const
{
    // Pixel data starts right after the last index entry, so the number of entries must be final
    // before any offset is known.
    const std::size_t indexEnd = Format::headerSize + entries_.size() * Format::entrySize;
    std::size_t total = indexEnd;
    for (const Entry& entry : entries_)
        total += entry.packed.size();
    // The total and the offsets are stored in 32 bits.
    if (total > UINT32_MAX)
        throw std::invalid_argument("the pictures do not fit in one pack");

    // The zero fill also pads the names, which are copied below without a terminator.
    std::vector<std::uint8_t> bytes(total, 0);
    std::memcpy(bytes.data(), Format::magic.data(), Format::magic.size());
    Format::WriteU32(bytes.data() + 8, static_cast<std::uint32_t>(entries_.size()));
    Format::WriteU32(bytes.data() + 12, static_cast<std::uint32_t>(total));
    std::size_t offset = indexEnd;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const engine::Sprite& sprite = entry.sprite;
        std::uint8_t* at = bytes.data() + Format::headerSize + i * Format::entrySize;
        std::memcpy(at, sprite.texture->name.data(), sprite.texture->name.size());
        // Fields are 32-bit slots after the name: the field numbered 2 lies 8 bytes past the
        // name's end.
        const auto put = [at](Format::Field field, std::uint32_t value) {
            Format::WriteU32(at + Format::nameSize + 4 * field, value);
        };
        // Reals are stored as their exact bit pattern, without rounding or conversion.
        const auto putReal = [&put](Format::Field field, float value) { put(field, std::bit_cast<std::uint32_t>(value)); };
        put(Format::width, static_cast<std::uint32_t>(sprite.texture->width));
        put(Format::height, static_cast<std::uint32_t>(sprite.texture->height));
        putReal(Format::pixelsPerUnit, sprite.pixelsPerUnit);
        putReal(Format::pivotX, sprite.pivot.x);
        putReal(Format::pivotY, sprite.pivot.y);
        putReal(Format::borderLeft, sprite.borderLeft);
        putReal(Format::borderBottom, sprite.borderBottom);
        putReal(Format::borderRight, sprite.borderRight);
        putReal(Format::borderTop, sprite.borderTop);
        // Offsets count from the start of the pack. With packed sizes of 100 and 50, the second
        // picture starts at indexEnd + 100 and the pack ends at indexEnd + 150.
        put(Format::dataOffset, static_cast<std::uint32_t>(offset));
        put(Format::dataSize, static_cast<std::uint32_t>(entry.packed.size()));
        // The checksum covers the compressed bytes, so it can be checked before unpacking.
        put(Format::dataChecksum, Format::Checksum(entry.packed));
        std::memcpy(bytes.data() + offset, entry.packed.data(), entry.packed.size());
        offset += entry.packed.size();
    }
    return bytes;
}

}
