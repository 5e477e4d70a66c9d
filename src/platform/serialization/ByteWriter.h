#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace serialization {

// Appends little-endian values to a byte buffer.
class ByteWriter {
public:
    void WriteByte(std::uint8_t value) { bytes_.push_back(static_cast<std::byte>(value)); }
    void WriteInt32(std::int32_t value) { Append(value); }
    void WriteInt64(std::int64_t value) { Append(value); }
    void WriteUInt64(std::uint64_t value) { Append(value); }
    void WriteSingle(float value) { Append(value); }
    void WriteDouble(double value) { Append(value); }
    // A LengthPrefixedString: the UTF-8 byte count in 7-bit groups, then the bytes.
    void WriteString(std::string_view text);

    std::vector<std::byte> Take() { return std::move(bytes_); }

private:
    template <typename T>
    void Append(T value);

    std::vector<std::byte> bytes_;
};

} // namespace serialization
