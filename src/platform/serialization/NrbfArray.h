#pragma once

#include "platform/serialization/NrbfType.h"
#include "platform/serialization/NrbfValue.h"

#include <cstdint>
#include <vector>

namespace serialization {

enum class NrbfArrayShape : std::uint8_t {
    Single,      // T[]
    Jagged,      // T[][]: one dimension whose elements are arrays
    Rectangular, // T[,], T[,,], ...
};

// An array object. Elements are stored row-major, the last index fastest,
// as C# lays out a T[,] in memory.
struct NrbfArray {
    NrbfArrayShape shape = NrbfArrayShape::Single;
    NrbfType elementType;
    std::vector<std::int32_t> lengths;     // one per dimension
    std::vector<std::int32_t> lowerBounds; // empty for zero-based arrays, else one per dimension
    std::vector<NrbfValue> elements;
};

} // namespace serialization
