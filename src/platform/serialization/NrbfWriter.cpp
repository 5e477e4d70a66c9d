/*
 * Turns an object graph into one byte stream by working through a queue instead of recursing.
 * Write numbers the root and queues it; WriteObject and WriteArray then emit the needed libraries,
 * a record head and the values. A nested object or array leaves only a reference in its holder:
 * WriteRecordValue queues it at first sight, and its own record follows later. GetId and
 * EnsureLibrary draw on one counter, so the order of their calls decides the numbers in the
 * output. Ids, queue and class descriptions hold raw addresses, so the graph must stay alive and
 * unchanged until Write returns.
 */
#include "platform/serialization/NrbfWriter.h"

#include "platform/serialization/NrbfTypeCheck.h"

#include <cassert>

namespace serialization {

namespace {

void WriteRecordType(ByteWriter& out, RecordType type) { out.WriteByte(static_cast<std::uint8_t>(type)); }

// The library a value's own type lives in; empty for the system library.
const std::string& LibraryOf(const NrbfValue& value)
{
    // The function returns a reference, so the empty string has to outlive the call.
    static const std::string system;
    if (const auto* object = value.TryGet<NrbfObjectPtr>()) {
        return (*object)->layout->library;
    }
    // An array has no library of its own; one with class elements counts as living in its element
    // type's library.
    if (const auto* array = value.TryGet<NrbfArrayPtr>()) {
        const NrbfType& element = (*array)->elementType;
        return element.kind == BinaryType::Class ? element.library : system;
    }
    return system;
}

template <typename T>
T Held(const NrbfValue& value)
{
    // With assertions compiled out, a mismatch yields a value-initialised T, so the field keeps
    // its declared width and the fields after it keep their places.
    const T* held = value.TryGet<T>();
    assert(held && "a value does not match its declared primitive type");
    return held ? *held : T{};
}

} // namespace

// Known ids, libraries and classes stay in the writer after the call and would be left out of a
// second stream as already written, so each stream needs its own writer.
std::vector<std::byte> NrbfWriter::Write(const NrbfObject& root)
{
    // Numbered before anything else is looked up, so the root takes id 1, the counter's start.
    const std::int32_t rootId = GetId(&root).id;
    WriteRecordType(out_, RecordType::SerializedStreamHeader);
    out_.WriteInt32(rootId);
    out_.WriteInt32(-1);
    out_.WriteInt32(1);
    out_.WriteInt32(0);

    queue_.push_back(Pending{rootId, &root, nullptr});
    while (!queue_.empty()) {
        const Pending next = queue_.front();
        queue_.pop_front();
        if (next.object) {
            WriteObject(next.id, *next.object);
        } else {
            WriteArray(next.id, *next.array);
        }
    }
    WriteRecordType(out_, RecordType::MessageEnd);
    return out_.Take();
}

// Returns the id of an address and whether this is its first lookup. After the root (1), looking
// up A, B, A, C gives 2, 3, 2, 5: the second lookup of A returns its old id but still uses up 4.
NrbfWriter::Lookup NrbfWriter::GetId(const void* identity)
{
    // A direct repeat leaves the counter alone: A, A, B after the root gives 2, 2, 3.
    if (identity == previous_) {
        return Lookup{previousId_, false};
    }
    // For a known address try_emplace changes nothing and hands back the entry with its first id.
    const auto [entry, isNew] = ids_.try_emplace(identity, nextId_);
    ++nextId_;
    previous_ = identity;
    previousId_ = entry->second;
    return Lookup{entry->second, isNew};
}

void NrbfWriter::EnsureLibrary(const std::string& library)
{
    if (library.empty() || libraries_.contains(library)) {
        return;
    }
    // The library takes a number from the object ids, as a lookup of a fresh object.
    const std::int32_t id = nextId_++;
    // The library's number counts as a lookup in between, so looking up the previous object again
    // must take a number too.
    previous_ = nullptr;
    libraries_.emplace(library, id);
    WriteRecordType(out_, RecordType::BinaryLibrary);
    out_.WriteInt32(id);
    out_.WriteString(library);
}

void NrbfWriter::WriteObject(std::int32_t id, const NrbfObject& object)
{
    const NrbfClass& layout = *object.layout;
    assert(object.values.size() == layout.members.size() && "one value per member");

    // Libraries come before the first record that names them: the class's
    // own, then those of the values (or declared types) of its reference members.
    EnsureLibrary(layout.library);
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
        const NrbfType& type = layout.members[i].type;
        if (type.kind == BinaryType::Primitive || type.kind == BinaryType::String) {
            continue;
        }
        // The formatter looks up the library of the value's own type; the
        // declared type's (the same one in any graph of the game's records)
        // must be known too, for the member's type information.
        EnsureLibrary(LibraryOf(object.values[i]));
        EnsureLibrary(type.library);
    }

    const auto described = described_.find(layout.name);
    // The address comparison spares the full one for objects that share a layout. Layouts that
    // differ under one name fail both, and the object gets a full class record.
    if (described != described_.end() && (described->second.layout == &layout || *described->second.layout == layout)) {
        WriteRecordType(out_, RecordType::ClassWithId);
        out_.WriteInt32(id);
        out_.WriteInt32(described->second.objectId);
    } else {
        WriteClassRecord(id, layout);
        // Keeps the first description of a name. Later objects with that first layout still refer
        // to it, while those with another layout under the same name are described in full each
        // time.
        described_.try_emplace(layout.name, DescribedClass{&layout, id});
    }

    for (std::size_t i = 0; i < layout.members.size(); ++i) {
        const NrbfType& type = layout.members[i].type;
        const NrbfValue& value = object.values[i];
        assert(Accepts(type, value) && "a value does not match its member's declared type");
        if (type.kind == BinaryType::Primitive) {
            WritePrimitive(type.primitive, value);
        } else if (value.IsNull()) {
            // Null members get a record each; only arrays join them into runs.
            WriteRecordType(out_, RecordType::ObjectNull);
        } else {
            WriteRecordValue(value);
        }
    }
}

// Names, kinds and type details go out as three separate runs over the members, not member by
// member. The class's library and those of its member types must be registered beforehand, because
// the lookups by at() throw for an unknown one.
void NrbfWriter::WriteClassRecord(std::int32_t id, const NrbfClass& layout)
{
    const bool system = layout.library.empty();
    WriteRecordType(out_, system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    out_.WriteInt32(id);
    out_.WriteString(layout.name);
    out_.WriteInt32(static_cast<std::int32_t>(layout.members.size()));
    for (const auto& member : layout.members) {
        out_.WriteString(member.name);
    }
    for (const auto& member : layout.members) {
        out_.WriteByte(static_cast<std::uint8_t>(member.type.kind));
    }
    for (const auto& member : layout.members) {
        WriteTypeInfo(member.type);
    }
    if (!system) {
        out_.WriteInt32(libraries_.at(layout.library));
    }
}

void NrbfWriter::WriteArray(std::int32_t id, const NrbfArray& array)
{
    const NrbfType& element = array.elementType;
    EnsureLibrary(element.kind == BinaryType::Class ? element.library : std::string());

    // Lower bounds rule out the compact single-array records, which have no field for them, so
    // even a one-dimensional array with bounds becomes a BinaryArray.
    const bool offsets = !array.lowerBounds.empty();
    const bool single = array.shape == NrbfArrayShape::Single && !offsets;
    if (single && element.kind == BinaryType::Primitive) {
        WriteRecordType(out_, RecordType::ArraySinglePrimitive);
        out_.WriteInt32(id);
        out_.WriteInt32(array.lengths.at(0));
        out_.WriteByte(static_cast<std::uint8_t>(element.primitive));
    } else if (single && (element.kind == BinaryType::String || element.kind == BinaryType::Object)) {
        WriteRecordType(out_,
            element.kind == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        out_.WriteInt32(id);
        out_.WriteInt32(array.lengths.at(0));
    } else {
        WriteRecordType(out_, RecordType::BinaryArray);
        out_.WriteInt32(id);
        const auto shape = static_cast<std::uint8_t>(array.shape); // Single, Jagged, Rectangular: 0, 1, 2
        // The shapes with lower bounds follow the plain ones in the same order: a Rectangular
        // array is 2 without bounds and 5 with them.
        out_.WriteByte(static_cast<std::uint8_t>(offsets ? shape + 3 : shape));
        out_.WriteInt32(static_cast<std::int32_t>(array.lengths.size()));
        for (const std::int32_t length : array.lengths) {
            out_.WriteInt32(length);
        }
        for (const std::int32_t bound : array.lowerBounds) {
            out_.WriteInt32(bound);
        }
        out_.WriteByte(static_cast<std::uint8_t>(element.kind));
        WriteTypeInfo(element);
    }

    for (const NrbfValue& value : array.elements) {
        assert(Accepts(element, value) && "an element does not match the array's element type");
        if (element.kind == BinaryType::Primitive) {
            WritePrimitive(element.primitive, value);
        } else if (value.IsNull()) {
            // Nulls are only counted here, and the run is written when a value or the array's end
            // stops it: null, null, null, A becomes one record for three nulls, then A.
            ++pendingNulls_;
        } else {
            FlushNulls();
            WriteRecordValue(value);
        }
    }
    // Writes a run that reaches the end of the array and resets the count, so it cannot leak into
    // the next array in the queue.
    FlushNulls();
}

// Writes the detail that a kind needs beyond its own byte; kinds in the default branch have none.
// A Class needs its library registered already, or at() throws.
void NrbfWriter::WriteTypeInfo(const NrbfType& type)
{
    switch (type.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: out_.WriteByte(static_cast<std::uint8_t>(type.primitive)); break;
    case BinaryType::SystemClass: out_.WriteString(type.typeName); break;
    case BinaryType::Class:
        out_.WriteString(type.typeName);
        out_.WriteInt32(libraries_.at(type.library));
        break;
    default: break;
    }
}

void NrbfWriter::WritePrimitive(PrimitiveType type, const NrbfValue& value)
{
    switch (type) {
    case PrimitiveType::Boolean: out_.WriteByte(Held<bool>(value) ? 1 : 0); break;
    case PrimitiveType::Int32: out_.WriteInt32(Held<std::int32_t>(value)); break;
    case PrimitiveType::Int64: out_.WriteInt64(Held<std::int64_t>(value)); break;
    case PrimitiveType::Single: out_.WriteSingle(Held<float>(value)); break;
    case PrimitiveType::Double: out_.WriteDouble(Held<double>(value)); break;
    case PrimitiveType::DateTime: {
        const DateTime time = Held<DateTime>(value);
        assert(time.ticks >= 0 && time.ticks <= DateTime::kMaxTicks && "DateTime ticks out of range");
        // The kind takes the top two bits and the ticks the 62 below, so a kind of 1 sets bit 62.
        // Ticks outside the asserted range could spill into the kind.
        out_.WriteUInt64(static_cast<std::uint64_t>(time.ticks) | static_cast<std::uint64_t>(time.kind) << 62);
        break;
    }
    }
}

void NrbfWriter::WriteRecordValue(const NrbfValue& value)
{
    if (const auto* text = value.TryGet<NrbfString>()) {
        // Identity is the address of the shared string, not its text: equal texts held by two
        // string objects are both written out.
        const Lookup lookup = GetId(text->get());
        if (lookup.isNew) {
            WriteRecordType(out_, RecordType::BinaryObjectString);
            out_.WriteInt32(lookup.id);
            out_.WriteString(**text);
        } else {
            WriteRecordType(out_, RecordType::MemberReference);
            out_.WriteInt32(lookup.id);
        }
        return;
    }
    // A boxed primitive gets no id, so it is written whole wherever it occurs.
    if (const auto primitive = value.GetPrimitiveType()) {
        WriteRecordType(out_, RecordType::MemberPrimitiveTyped);
        out_.WriteByte(static_cast<std::uint8_t>(*primitive));
        WritePrimitive(*primitive, value);
        return;
    }
    const auto* object = value.TryGet<NrbfObjectPtr>();
    const auto* array = value.TryGet<NrbfArrayPtr>();
    const void* identity = object ? static_cast<const void*>(object->get()) : static_cast<const void*>(array->get());
    const Lookup lookup = GetId(identity);
    // Queuing only at the first lookup gives each object one record and lets cycles end: an object
    // that refers to itself finds its id already known.
    if (lookup.isNew) {
        queue_.push_back(Pending{lookup.id, object ? object->get() : nullptr, array ? array->get() : nullptr});
    }
    WriteRecordType(out_, RecordType::MemberReference);
    out_.WriteInt32(lookup.id);
}

void NrbfWriter::FlushNulls()
{
    // The count picks the smallest form: 1 needs no count, 2 to 255 fit a byte, and 256 or more
    // take an Int32. Zero writes nothing, so callers need not check first.
    if (pendingNulls_ == 1) {
        WriteRecordType(out_, RecordType::ObjectNull);
    } else if (pendingNulls_ >= 2 && pendingNulls_ <= 255) {
        WriteRecordType(out_, RecordType::ObjectNullMultiple256);
        out_.WriteByte(static_cast<std::uint8_t>(pendingNulls_));
    } else if (pendingNulls_ > 255) {
        WriteRecordType(out_, RecordType::ObjectNullMultiple);
        out_.WriteInt32(static_cast<std::int32_t>(pendingNulls_));
    }
    pendingNulls_ = 0;
}

} // namespace serialization
