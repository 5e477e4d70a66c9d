/*
 * Reads array records in two steps: the record's own function decodes the id, lengths and element
 * type, then ParseElements reads the contents for either form. Raw primitives are read back to
 * back into array.elements, while other elements are records and become slots, which may nest
 * further arrays or objects. The element budget in elementsLeft_ runs across all arrays of the
 * stream. An array enters the record table only after its last element was read.
 */
#include "platform/serialization/NrbfRecordParser.h"

#include <algorithm>
#include <utility>

// The array records: BinaryArray and the three single-dimension shortcuts.
namespace serialization {

namespace {

// The bytes ParsePrimitive takes for one value; the two must agree. The fallback is 1 and not 0
// because ParseElements divides by the result.
std::size_t PrimitiveSize(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Boolean: return 1;
    case PrimitiveType::Int32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::Double:
    case PrimitiveType::DateTime: return 8;
    }
    return 1;
}

// Also caps how many lengths and lower bounds are read before the element count is checked.
constexpr std::int32_t kMaxRank = 32;

} // namespace

std::int32_t NrbfRecordParser::ParseBinaryArray(std::size_t depth)
{
    const std::int32_t id = ReadObjectId("an array id");
    const std::uint8_t arrayType = in_.ReadByte("an array type");
    const std::int32_t rank = in_.ReadInt32("an array rank");
    if (!in_.Ok()) {
        return 0;
    }
    if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
        in_.Fail("unknown array type " + std::to_string(arrayType));
        return 0;
    }
    const auto type = static_cast<BinaryArrayType>(arrayType);
    const bool rectangular = type == BinaryArrayType::Rectangular || type == BinaryArrayType::RectangularOffset;
    // Only rectangular arrays may have several dimensions. A jagged array has rank 1, and its
    // inner arrays are elements with records of their own.
    if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1)) {
        in_.Fail("array " + std::to_string(id) + " has rank " + std::to_string(rank));
        return 0;
    }

    NrbfParsedArray parsed;
    NrbfArray& array = parsed.array;
    array.shape = rectangular                                                        ? NrbfArrayShape::Rectangular
        : (type == BinaryArrayType::Jagged || type == BinaryArrayType::JaggedOffset) ? NrbfArrayShape::Jagged
                                                                                     : NrbfArrayShape::Single;
    for (std::int32_t i = 0; i < rank; ++i) {
        array.lengths.push_back(in_.ReadInt32("an array length"));
    }
    // Relies on the enum order, where the three kinds with lower bounds come after the three
    // without.
    if (type >= BinaryArrayType::SingleOffset) {
        for (std::int32_t i = 0; i < rank; ++i) {
            array.lowerBounds.push_back(in_.ReadInt32("an array lower bound"));
        }
    }
    const std::uint8_t kind = in_.ReadByte("an element type");
    if (in_.Ok() && kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        in_.Fail("unknown binary type " + std::to_string(kind) + " of array elements");
    }
    array.elementType = ParseTypeInfo(static_cast<BinaryType>(kind));
    ParseElements(id, std::move(parsed), depth);
    return id;
}

// These records state no rank or lower bounds, and the record type implies the element type. Only
// the primitive form has a type byte, which follows the length.
std::int32_t NrbfRecordParser::ParseSingleArray(std::uint8_t recordType, std::size_t depth)
{
    const std::int32_t id = ReadObjectId("an array id");
    NrbfParsedArray parsed;
    parsed.array.lengths.push_back(in_.ReadInt32("an array length"));
    switch (static_cast<RecordType>(recordType)) {
    case RecordType::ArraySinglePrimitive: parsed.array.elementType = NrbfType::Primitive(ParsePrimitiveType()); break;
    case RecordType::ArraySingleString: parsed.array.elementType = NrbfType::String(); break;
    default: parsed.array.elementType = NrbfType::Object(); break;
    }
    ParseElements(id, std::move(parsed), depth);
    return id;
}

void NrbfRecordParser::ParseElements(std::int32_t id, NrbfParsedArray parsed, std::size_t depth)
{
    if (!in_.Ok()) {
        return;
    }
    // The element count is checked against the budget and, for raw
    // primitives, against the bytes left, before anything is allocated.
    std::size_t count = 1;
    for (const std::int32_t length : parsed.array.lengths) {
        if (length < 0) {
            in_.Fail("array " + std::to_string(id) + " has a negative length");
            return;
        }
        // The count is the product of the lengths: 3 by 4 gives 12, and a zero length gives an
        // empty array. Testing after each factor keeps the product small: with 1,048,576 left,
        // 2,000 by 2,000 passes the first test and fails the second at 4,000,000.
        count *= static_cast<std::size_t>(length);
        if (count > elementsLeft_) {
            in_.Fail("array " + std::to_string(id) + " has more elements than the limit of " +
                std::to_string(limits_.maxArrayElements) + " per stream");
            return;
        }
    }
    // Taken before the elements are read, so that arrays nested in this one draw on what remains.
    elementsLeft_ -= count;

    const NrbfType& elementType = parsed.array.elementType;
    if (elementType.kind == BinaryType::Primitive) {
        // Division avoids an overflow that multiplying count by the size could cause. With 79
        // bytes left, 79 / 8 is 9, so ten Int64 elements are refused.
        if (count > in_.Remaining() / PrimitiveSize(elementType.primitive)) {
            in_.Fail("array " + std::to_string(id) + " of " + std::to_string(count) +
                " elements is longer than the stream");
            return;
        }
        parsed.array.elements.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            parsed.array.elements.push_back(ParsePrimitive(elementType.primitive));
        }
        Register(id, std::move(parsed));
        return;
    }

    // Each element takes a byte at least, but a run of nulls fills many: the
    // slots grow with what the stream delivers.
    parsed.slots.reserve(std::min(count, in_.Remaining()));
    while (parsed.slots.size() < count && in_.Ok()) {
        const std::uint8_t type = NextRecordType();
        // Wide enough for both forms of the count, so a negative Int32 stays negative and is
        // caught below.
        std::int64_t nulls = 0;
        if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
            nulls = in_.ReadByte("a null count");
        } else if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
            nulls = in_.ReadInt32("a null count");
        } else {
            parsed.slots.push_back(ParseSlotRecord(type, depth));
            continue;
        }
        const auto room = static_cast<std::int64_t>(count - parsed.slots.size());
        // With five elements and two read, a run of three fits and a run of four fails. A run of
        // zero is refused too, as it would use up bytes without filling a slot.
        if (in_.Ok() && (nulls < 1 || nulls > room)) {
            in_.Fail("a run of " + std::to_string(nulls) + " nulls does not fit array " + std::to_string(id));
        }
        if (in_.Ok()) {
            // The added slots are default ones: null, with reference 0.
            parsed.slots.resize(parsed.slots.size() + static_cast<std::size_t>(nulls));
        }
    }
    // Also reached when the loop stopped on an error; Register then adds nothing.
    Register(id, std::move(parsed));
}

} // namespace serialization
