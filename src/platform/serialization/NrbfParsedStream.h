#pragma once

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfClass.h"
#include "platform/serialization/NrbfValue.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

// What the record parser hands to the graph builder: every record of the
// stream by object id, with references still unresolved. Internal to the
// binary formatter.
namespace serialization {

// One member value or array element as the stream holds it: a value in
// place, or (reference != 0) the id of the record that holds it.
struct NrbfSlot {
    NrbfValue value;
    std::int32_t reference = 0;
};

struct NrbfParsedObject {
    std::shared_ptr<const NrbfClass> layout;
    std::vector<NrbfSlot> slots;
};

// Arrays of primitives carry their elements in array.elements; other arrays
// carry one slot per element.
struct NrbfParsedArray {
    NrbfArray array;
    std::vector<NrbfSlot> slots;
};

using NrbfParsedRecord = std::variant<NrbfString, NrbfParsedObject, NrbfParsedArray>;

struct NrbfParsedStream {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, NrbfParsedRecord> records;
};

} // namespace serialization
