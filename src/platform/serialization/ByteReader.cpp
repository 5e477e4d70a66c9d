/*
 * Reads numbers and strings from a byte span, with Take as the one place that checks bounds and
 * moves forward. Once Fail has stored an error, Take hands out empty spans and LittleEndian turns
 * those into zero, so a caller may read several fields in a row and check Ok() once.
 */
#include "platform/serialization/ByteReader.h"

#include "platform/serialization/Utf8.h"

#include <bit>
#include <cstring>

namespace serialization {

namespace {

template <typename T>
T LittleEndian(std::span<const std::byte> bytes)
{
    static_assert(std::endian::native == std::endian::little, "the wire format is little-endian");
    T value{};
    // The empty span of a failed Take skips the copy and leaves the value zero.
    if (bytes.size() == sizeof(T)) {
        std::memcpy(&value, bytes.data(), sizeof(T));
    }
    return value;
}

} // namespace

std::span<const std::byte> ByteReader::Take(std::size_t count, std::string_view what)
{
    if (!Ok()) {
        return {};
    }
    // Compared with what is left rather than by adding count to offset_, a sum that could wrap for
    // a huge count.
    if (count > Remaining()) {
        Fail("stream ends inside " + std::string(what) + " (" + std::to_string(count) + " bytes needed, " +
            std::to_string(Remaining()) + " left)");
        return {};
    }
    const auto taken = bytes_.subspan(offset_, count);
    offset_ += count;
    return taken;
}

std::uint8_t ByteReader::ReadByte(std::string_view what) { return LittleEndian<std::uint8_t>(Take(1, what)); }
std::int32_t ByteReader::ReadInt32(std::string_view what) { return LittleEndian<std::int32_t>(Take(4, what)); }
std::int64_t ByteReader::ReadInt64(std::string_view what) { return LittleEndian<std::int64_t>(Take(8, what)); }
std::uint64_t ByteReader::ReadUInt64(std::string_view what) { return LittleEndian<std::uint64_t>(Take(8, what)); }
float ByteReader::ReadSingle(std::string_view what) { return LittleEndian<float>(Take(4, what)); }
double ByteReader::ReadDouble(std::string_view what) { return LittleEndian<double>(Take(8, what)); }

std::string ByteReader::ReadString(std::string_view what)
{
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    // Each byte gives seven bits, lowest group first, and its top bit says that another follows:
    // ac 02 is 44 + (2 << 7) = 300. A failed read gives 0, which also ends the loop.
    for (int group = 0; group < 5; ++group) {
        const std::uint8_t byte = ReadByte(what);
        length |= static_cast<std::uint32_t>(byte & 0x7f) << (7 * group);
        if ((byte & 0x80) == 0) {
            break;
        }
        if (group == 4) {
            Fail("length prefix of " + std::string(what) + " runs over 5 bytes");
        }
    }
    // Five groups can set bit 31, which a length held as a signed 32-bit number cannot have.
    if (Ok() && length > 0x7fffffffu) {
        Fail("length prefix of " + std::string(what) + " is above 2^31 - 1");
    }
    const auto text = Take(length, what);
    if (!Ok()) {
        return {};
    }
    std::string result(reinterpret_cast<const char*>(text.data()), text.size());
    if (!IsValidUtf8(result)) {
        // Set back so that the error names the offset where the string's length prefix begins, not
        // the one after its text.
        offset_ = start;
        Fail(std::string(what) + " is not valid UTF-8");
        return {};
    }
    return result;
}

void ByteReader::Fail(std::string_view message)
{
    if (Ok()) {
        error_ = io::Error{"at offset " + std::to_string(offset_) + ": " + std::string(message)};
    }
}

} // namespace serialization
