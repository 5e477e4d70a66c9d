/*
 * Decodes the stream in one forward pass by recursive descent: a type byte picks the function for
 * the record's body, and a record nested in a member leads back to ParseReferenceable. The result
 * is flat, because every string, object and array goes into stream_.records under its own id and
 * the slot that held it keeps only that id. Libraries and class layouts are remembered as they
 * pass, so a record can use only those read before it. A problem is recorded in in_, and the
 * functions test in_.Ok() before they store, allocate or go on.
 */
#include "platform/serialization/NrbfRecordParser.h"

#include <utility>

namespace serialization {

namespace {

std::string RecordName(std::uint8_t recordType) { return "record type " + std::to_string(recordType); }

} // namespace

// The element budget starts full and is shared by the arrays of the stream; limits_ is kept for
// the depth check and the error texts.
NrbfRecordParser::NrbfRecordParser(std::span<const std::byte> bytes, const NrbfLimits& limits)
    : in_(bytes), limits_(limits), elementsLeft_(limits.maxArrayElements)
{
}

// The loop ends at the message end or at the first failure, and a failure discards the records
// read so far. Success moves stream_ out, so a parser serves one Parse call.
io::Result<NrbfParsedStream> NrbfRecordParser::Parse()
{
    ParseHeader();
    while (in_.Ok()) {
        const std::uint8_t type = NextRecordType();
        if (!in_.Ok() || type == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
            break;
        }
        // The returned id is not needed here: the record is already in the table, and the graph
        // builder starts from rootId.
        ParseReferenceable(type, 0);
    }
    if (!in_.Ok()) {
        return in_.GetError();
    }
    return std::move(stream_);
}

// The four integers must be read in this order. The header id is read only to move past it; the
// root id is not looked up here, since its record comes later.
void NrbfRecordParser::ParseHeader()
{
    const std::uint8_t type = in_.ReadByte("the stream header");
    if (in_.Ok() && type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        in_.Fail("not an MS-NRBF stream: it starts with " + RecordName(type) + ", not a stream header");
    }
    stream_.rootId = in_.ReadInt32("the root id");
    in_.ReadInt32("the header id");
    const std::int32_t major = in_.ReadInt32("the major version");
    const std::int32_t minor = in_.ReadInt32("the minor version");
    if (in_.Ok() && (major != 1 || minor != 0)) {
        in_.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
}

// Loops because several library records may stand in a row. When a read fails the returned byte
// means nothing, so callers must look at in_.Ok().
std::uint8_t NrbfRecordParser::NextRecordType()
{
    while (true) {
        const std::uint8_t type = in_.ReadByte("a record type");
        if (!in_.Ok() || type != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            return type;
        }
        ParseLibrary();
    }
}

void NrbfRecordParser::ParseLibrary()
{
    const std::int32_t id = in_.ReadInt32("a library id");
    std::string name = in_.ReadString("a library name");
    if (in_.Ok() && !libraries_.emplace(id, std::move(name)).second) {
        in_.Fail("library id " + std::to_string(id) + " is declared twice");
    }
}

// Every nested record passes through here, so the depth check at the top also bounds the recursion
// of the parser itself. Nulls, references and typed primitives have no id of their own and end in
// the default case.
std::int32_t NrbfRecordParser::ParseReferenceable(std::uint8_t recordType, std::size_t depth)
{
    if (!Deeper(depth)) {
        return 0;
    }
    switch (static_cast<RecordType>(recordType)) {
    case RecordType::ClassWithMembersAndTypes: return ParseClassWithMembersAndTypes(true, depth);
    case RecordType::SystemClassWithMembersAndTypes: return ParseClassWithMembersAndTypes(false, depth);
    case RecordType::ClassWithId: return ParseClassWithId(depth);
    case RecordType::BinaryArray: return ParseBinaryArray(depth);
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: return ParseSingleArray(recordType, depth);
    case RecordType::BinaryObjectString: {
        const std::int32_t id = ReadObjectId("a string id");
        std::string text = in_.ReadString("a string");
        Register(id, std::make_shared<const std::string>(std::move(text)));
        return id;
    }
    default: in_.Fail("unexpected " + RecordName(recordType) + " where an object record belongs"); return 0;
    }
}

NrbfSlot NrbfRecordParser::ParseSlotRecord(std::uint8_t recordType, std::size_t depth)
{
    // A fresh slot is null with reference 0, which is just what ObjectNull needs.
    NrbfSlot slot;
    switch (static_cast<RecordType>(recordType)) {
    case RecordType::ObjectNull: break;
    // The id may belong to a record further on in the stream, so it is not looked up here.
    case RecordType::MemberReference: slot.reference = ReadObjectId("a reference"); break;
    case RecordType::MemberPrimitiveTyped: slot.value = ParsePrimitive(ParsePrimitiveType()); break;
    // A record written in place leaves the same slot as a reference to it would. Runs of nulls
    // also land here and are refused, because only ParseElements knows how to spread them over
    // several slots.
    default: slot.reference = ParseReferenceable(recordType, depth + 1); break;
    }
    return slot;
}

NrbfSlot NrbfRecordParser::ParseSlot(const NrbfType& type, std::size_t depth)
{
    // Primitives of a declared type have no record type byte in front of them; reading one would
    // swallow the first byte of the value.
    if (type.kind == BinaryType::Primitive) {
        return NrbfSlot{ParsePrimitive(type.primitive), 0};
    }
    return ParseSlotRecord(NextRecordType(), depth);
}

// The layout comes in separate runs: all names, then all kind bytes, then the extra type details,
// then the library id. For an Int32 and a String member that is two names, two kind bytes and a
// single primitive type byte, as String has no details.
std::int32_t NrbfRecordParser::ParseClassWithMembersAndTypes(bool hasLibrary, std::size_t depth)
{
    const std::int32_t id = ReadObjectId("an object id");
    auto layout = std::make_shared<NrbfClass>();
    layout->name = in_.ReadString("a class name");
    const std::int32_t count = in_.ReadInt32("a member count");
    // Each member takes at least one byte for its name, so a count above what
    // is left is a broken stream, found before anything is allocated.
    if (in_.Ok() && (count < 0 || static_cast<std::size_t>(count) > in_.Remaining())) {
        in_.Fail("member count " + std::to_string(count) + " of class " + layout->name + " does not fit the stream");
    }
    if (!in_.Ok()) {
        return 0;
    }
    layout->members.resize(static_cast<std::size_t>(count));
    for (auto& member : layout->members) {
        member.name = in_.ReadString("a member name");
    }
    for (auto& member : layout->members) {
        const std::uint8_t kind = in_.ReadByte("a member type");
        if (in_.Ok() && kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            in_.Fail("unknown binary type " + std::to_string(kind) + " of member " + member.name);
        }
        member.type.kind = static_cast<BinaryType>(kind);
    }
    // Needs the kinds of the whole class read first. Each call replaces the member's type, kind
    // included, with the complete one.
    for (auto& member : layout->members) {
        member.type = ParseTypeInfo(member.type.kind);
    }
    if (hasLibrary) {
        layout->library = LibraryName(in_.ReadInt32("a library id"));
    }
    if (!in_.Ok()) {
        return 0;
    }
    // Stored before the members are read, because a member may hold another object of the same
    // class that refers back to this id, as in a linked list.
    layouts_[id] = layout;
    ParseMembers(id, std::move(layout), depth);
    return id;
}

std::int32_t NrbfRecordParser::ParseClassWithId(std::size_t depth)
{
    const std::int32_t id = ReadObjectId("an object id");
    const std::int32_t metadataId = in_.ReadInt32("a metadata id");
    if (!in_.Ok()) {
        return 0;
    }
    // Only full class records enter layouts_, so the metadata id must name one of those and not
    // another object that borrowed its layout. ParseMembers takes its own copy of the pointer, so
    // nested class records may add to layouts_ meanwhile.
    const auto layout = layouts_.find(metadataId);
    if (layout == layouts_.end()) {
        in_.Fail("object " + std::to_string(id) + " reuses the layout of " + std::to_string(metadataId) +
            ", which no class record has described");
        return 0;
    }
    ParseMembers(id, layout->second, depth);
    return id;
}

// Reads one slot per member in layout order, which keeps slots and layout->members parallel. The
// object is registered last, so nested records enter the table before it and a half-read object
// never does.
void NrbfRecordParser::ParseMembers(std::int32_t id, std::shared_ptr<const NrbfClass> layout, std::size_t depth)
{
    NrbfParsedObject object;
    object.slots.reserve(layout->members.size());
    for (const auto& member : layout->members) {
        if (!in_.Ok()) {
            return;
        }
        object.slots.push_back(ParseSlot(member.type, depth));
    }
    object.layout = std::move(layout);
    Register(id, std::move(object));
}

NrbfType NrbfRecordParser::ParseTypeInfo(BinaryType kind)
{
    switch (kind) {
    case BinaryType::Primitive: return NrbfType::Primitive(ParsePrimitiveType());
    case BinaryType::PrimitiveArray: return NrbfType::PrimitiveArray(ParsePrimitiveType());
    case BinaryType::String: return NrbfType::String();
    case BinaryType::Object: return NrbfType::Object();
    case BinaryType::ObjectArray: return NrbfType::ObjectArray();
    case BinaryType::StringArray: return NrbfType::StringArray();
    case BinaryType::SystemClass: return NrbfType::SystemClass(in_.ReadString("a type name"));
    case BinaryType::Class: {
        // Read in a statement of its own: C++ does not fix the order in which function arguments
        // are evaluated, and the name must leave the stream before the library id.
        std::string name = in_.ReadString("a type name");
        return NrbfType::Class(std::move(name), LibraryName(in_.ReadInt32("a library id")));
    }
    }
    return {};
}

// Codes outside the listed cases fail, since the length of their values would be unknown. The
// Int32 returned then is only a filler; the recorded error stops the parse.
PrimitiveType NrbfRecordParser::ParsePrimitiveType()
{
    const std::uint8_t code = in_.ReadByte("a primitive type");
    switch (static_cast<PrimitiveType>(code)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Double:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::Single:
    case PrimitiveType::DateTime: return static_cast<PrimitiveType>(code);
    }
    in_.Fail("unsupported primitive type " + std::to_string(code));
    return PrimitiveType::Int32;
}

NrbfValue NrbfRecordParser::ParsePrimitive(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Boolean: return NrbfValue::Boolean(in_.ReadByte("a Boolean") != 0);
    case PrimitiveType::Int32: return NrbfValue::Int32(in_.ReadInt32("an Int32"));
    case PrimitiveType::Int64: return NrbfValue::Int64(in_.ReadInt64("an Int64"));
    case PrimitiveType::Single: return NrbfValue::Single(in_.ReadSingle("a Single"));
    case PrimitiveType::Double: return NrbfValue::Double(in_.ReadDouble("a Double"));
    case PrimitiveType::DateTime: {
        // Bits 0-61 are the ticks, bits 62-63 the kind; kind 3 is a Local time
        // inside the hour that repeats when daylight saving time ends.
        const std::uint64_t raw = in_.ReadUInt64("a DateTime");
        DateTime time;
        // Masking to 62 bits cannot give a negative number, so only the upper bound is tested. For
        // example, raw 0x4000000000000001 gives 1 tick and kind 1, Utc.
        time.ticks = static_cast<std::int64_t>(raw & 0x3fffffffffffffffu);
        const auto kind = static_cast<unsigned>(raw >> 62);
        time.kind = kind == 0 ? DateTimeKind::Unspecified : kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
        if (time.ticks > DateTime::kMaxTicks) {
            in_.Fail("DateTime ticks " + std::to_string(time.ticks) + " are past the year 9999");
        }
        return NrbfValue::DateTime(time);
    }
    }
    return {};
}

// Zero is refused because NrbfSlot uses reference 0 to say that the value is in place. Negative
// ids pass.
std::int32_t NrbfRecordParser::ReadObjectId(std::string_view what)
{
    const std::int32_t id = in_.ReadInt32(what);
    if (in_.Ok() && id == 0) {
        in_.Fail("object id 0 is not a valid id");
    }
    return id;
}

std::string NrbfRecordParser::LibraryName(std::int32_t libraryId)
{
    // After a failed read the id means nothing, and looking it up would report a missing library
    // instead of the real problem.
    if (!in_.Ok()) {
        return {};
    }
    const auto library = libraries_.find(libraryId);
    if (library == libraries_.end()) {
        in_.Fail("library id " + std::to_string(libraryId) + " is used before any library record declares it");
        return {};
    }
    return library->second;
}

// emplace leaves an existing entry alone, so a second record with the same id is reported rather
// than replacing the first. After a failure nothing is added.
void NrbfRecordParser::Register(std::int32_t id, NrbfParsedRecord record)
{
    if (in_.Ok() && !stream_.records.emplace(id, std::move(record)).second) {
        in_.Fail("object id " + std::to_string(id) + " is used by two records");
    }
}

// Top-level records have depth 0 and each nesting adds one, so with a limit of 64 a record at
// depth 64 is read and one at 65 fails. Also false after any earlier failure.
bool NrbfRecordParser::Deeper(std::size_t depth)
{
    if (in_.Ok() && depth > limits_.maxDepth) {
        in_.Fail("records nest deeper than " + std::to_string(limits_.maxDepth) + " levels");
    }
    return in_.Ok();
}

} // namespace serialization
