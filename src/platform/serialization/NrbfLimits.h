#pragma once

#include <cstddef>

namespace serialization {

// Bounds on what one stream may make the reader build. A save holds a few
// dozen values; the bounds are there for hostile or broken files.
struct NrbfLimits {
    // Records nested inside records, and references followed from the root.
    std::size_t maxDepth = 64;
    // Array elements of all arrays of one stream together. A run of nulls
    // takes five bytes for any number of elements, so the stream's size
    // alone does not bound them.
    std::size_t maxArrayElements = std::size_t{1} << 20;
};

} // namespace serialization
