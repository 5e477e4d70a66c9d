#pragma once

#include "platform/io/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace serialization {

// Little-endian reads from a byte span that never run past its end. The
// first failure is kept with its offset; after it every read gives zero or
// an empty string, so a caller checks Ok() before it trusts a count.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::uint8_t ReadByte(std::string_view what);
    std::int32_t ReadInt32(std::string_view what);
    std::int64_t ReadInt64(std::string_view what);
    std::uint64_t ReadUInt64(std::string_view what);
    float ReadSingle(std::string_view what);
    double ReadDouble(std::string_view what);
    // A LengthPrefixedString: a 7-bit-group byte count, then UTF-8.
    std::string ReadString(std::string_view what);

    // Keeps the first failure only; the message names the offset reached.
    void Fail(std::string_view message);
    bool Ok() const { return !error_; }
    const io::Error& GetError() const { return *error_; }

    std::size_t Remaining() const { return bytes_.size() - offset_; }

private:
    // The next count bytes, or an empty span (and a failure) when there are fewer.
    std::span<const std::byte> Take(std::size_t count, std::string_view what);

    std::span<const std::byte> bytes_;
    std::size_t offset_ = 0;
    std::optional<io::Error> error_;
};

} // namespace serialization
