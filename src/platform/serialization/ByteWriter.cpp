/*
 * Appends values to a growing buffer in the byte order and string form that ByteReader reads back.
 */
#include "platform/serialization/ByteWriter.h"

#include <bit>
#include <cstring>

namespace serialization {

template <typename T>
void ByteWriter::Append(T value)
{
    static_assert(std::endian::native == std::endian::little, "the wire format is little-endian");
    const std::size_t at = bytes_.size();
    bytes_.resize(at + sizeof(T));
    std::memcpy(bytes_.data() + at, &value, sizeof(T));
}

// Append's body is visible only in this source, while the header's inline writers call it from
// others, so each type they pass needs a line here.
template void ByteWriter::Append(std::int32_t);
template void ByteWriter::Append(std::int64_t);
template void ByteWriter::Append(std::uint64_t);
template void ByteWriter::Append(float);
template void ByteWriter::Append(double);

void ByteWriter::WriteString(std::string_view text)
{
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        // The cast keeps the low eight bits: 300 writes AC, then 300 >> 7 leaves 2, written as 02
        // below.
        WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(length));
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    bytes_.insert(bytes_.end(), first, first + text.size());
}

} // namespace serialization
