/*
 * Joins the stages of the format: NrbfWriter turns a graph into bytes, while reading runs
 * NrbfRecordParser first and NrbfGraphBuilder on its result, and a failure of either ends the
 * call.
 */
#include "platform/serialization/BinaryFormatter.h"

#include "platform/serialization/NrbfGraphBuilder.h"
#include "platform/serialization/NrbfRecordParser.h"
#include "platform/serialization/NrbfWriter.h"

#include <utility>

namespace serialization {

std::vector<std::byte> BinaryFormatter::Serialize(const NrbfObject& root) const { return NrbfWriter().Write(root); }

io::Result<NrbfObjectPtr> BinaryFormatter::Deserialize(std::span<const std::byte> stream) const
{
    auto parsed = NrbfRecordParser(stream, limits_).Parse();
    if (!parsed) {
        return io::Error{"MS-NRBF: " + parsed.ErrorText()};
    }
    // The parsed records are moved into the builder, so parsed must not be used after this.
    auto root = NrbfGraphBuilder(std::move(parsed).Value(), limits_.maxDepth).Build();
    if (!root) {
        return io::Error{"MS-NRBF: " + root.ErrorText()};
    }
    return root;
}

} // namespace serialization
