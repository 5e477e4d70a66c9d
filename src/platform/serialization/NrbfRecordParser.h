#pragma once

#include "platform/serialization/ByteReader.h"
#include "platform/serialization/NrbfLimits.h"
#include "platform/serialization/NrbfParsedStream.h"
#include "platform/io/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

namespace serialization {

// Reads the records of an MS-NRBF stream, from the header to the message
// end, into a table by object id. Libraries may appear before any record;
// bytes after the message end are not read. Internal to the binary formatter.
class NrbfRecordParser {
public:
    NrbfRecordParser(std::span<const std::byte> bytes, const NrbfLimits& limits);

    io::Result<NrbfParsedStream> Parse();

private:
    void ParseHeader();
    // The type of the next record that is not a library; libraries are registered on the way.
    std::uint8_t NextRecordType();
    void ParseLibrary();

    // A string, class or array record, registered under its id, which is returned.
    std::int32_t ParseReferenceable(std::uint8_t recordType, std::size_t depth);
    // A record in a member or element slot.
    NrbfSlot ParseSlotRecord(std::uint8_t recordType, std::size_t depth);
    // A member value or array element of the declared type: raw when primitive.
    NrbfSlot ParseSlot(const NrbfType& type, std::size_t depth);

    std::int32_t ParseClassWithMembersAndTypes(bool hasLibrary, std::size_t depth);
    std::int32_t ParseClassWithId(std::size_t depth);
    void ParseMembers(std::int32_t id, std::shared_ptr<const NrbfClass> layout, std::size_t depth);
    NrbfType ParseTypeInfo(BinaryType kind);
    PrimitiveType ParsePrimitiveType();
    NrbfValue ParsePrimitive(PrimitiveType type);

    std::int32_t ParseBinaryArray(std::size_t depth);
    std::int32_t ParseSingleArray(std::uint8_t recordType, std::size_t depth);
    void ParseElements(std::int32_t id, NrbfParsedArray array, std::size_t depth);

    std::int32_t ReadObjectId(std::string_view what);
    std::string LibraryName(std::int32_t libraryId);
    void Register(std::int32_t id, NrbfParsedRecord record);
    bool Deeper(std::size_t depth);

    ByteReader in_;
    NrbfLimits limits_;
    std::size_t elementsLeft_;
    NrbfParsedStream stream_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClass>> layouts_;
};

} // namespace serialization
