#pragma once

#include "platform/serialization/NrbfObject.h"
#include "platform/serialization/NrbfParsedStream.h"
#include "platform/io/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace serialization {

// Turns the parsed records into an object graph from the root: resolves
// references (forward ones included), keeps shared objects shared, checks
// each value against its declared type, and refuses reference cycles and
// graphs deeper than the limit. Records the root cannot reach are dropped.
// Internal to the binary formatter.
class NrbfGraphBuilder {
public:
    NrbfGraphBuilder(NrbfParsedStream stream, std::size_t maxDepth);

    io::Result<NrbfObjectPtr> Build();

private:
    // Where a value sits, for error messages.
    struct Place {
        std::int32_t owner;
        std::string_view member; // empty for an array element
        std::size_t index;
    };

    NrbfValue BuildRecord(std::int32_t id, std::size_t depth);
    NrbfValue Resolve(NrbfSlot& slot, const NrbfType& declared, const Place& place, std::size_t depth);
    void Fail(std::string message);

    NrbfParsedStream stream_;
    std::size_t maxDepth_;
    std::unordered_map<std::int32_t, NrbfValue> built_;
    std::unordered_set<std::int32_t> inProgress_;
    std::optional<io::Error> error_;
};

} // namespace serialization
