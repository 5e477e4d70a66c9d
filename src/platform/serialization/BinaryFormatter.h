#pragma once

#include "platform/serialization/NrbfLimits.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/io/Result.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace serialization {

// The library name the game's records are written under: the default name of
// the assembly that held the game's classes, as existing saves carry it.
inline constexpr std::string_view kDefaultLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Reads and writes object graphs in MS-NRBF, the .NET binary formatter's
// format. The writer gives the formatter's own record sequence for the same
// graph; the reader takes streams from it under any library name and in any
// legal record order, stops at the message end and refuses broken or hostile
// input with an error rather than trusting it.
class BinaryFormatter {
public:
    BinaryFormatter() = default;
    explicit BinaryFormatter(const NrbfLimits& limits) : limits_(limits) {}

    // The whole stream for a graph rooted at a class object. Every value must
    // suit its declared type (checked by assertion: a mapping bug).
    std::vector<std::byte> Serialize(const NrbfObject& root) const;

    // The root object of a stream. Bytes after the message end are ignored.
    // Reference cycles are refused: the game's records have none.
    io::Result<NrbfObjectPtr> Deserialize(std::span<const std::byte> stream) const;

private:
    NrbfLimits limits_;
};

} // namespace serialization
