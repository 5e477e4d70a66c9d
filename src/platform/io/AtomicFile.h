#pragma once

#include "platform/io/Result.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace io {

// Files that are never left half-written: the bytes go to a temporary file in the
// same folder, are flushed to disk, and the temporary replaces the target by rename.
class AtomicFile {
public:
    // Done, or what went wrong (the file at the path is then as it was).
    static Result<void> Write(const std::string& path, std::span<const std::byte> bytes);
    static Result<void> Write(const std::string& path, const std::string& text);
    // The whole file, or why it cannot be read (Missing when nothing is at the path).
    static Result<std::vector<std::byte>> Read(const std::string& path);
    // Deletes the temporary files that writes to path left behind when their process
    // died in the middle; a write in progress keeps its own. How many were deleted.
    static int RemoveLeftovers(const std::string& path);
};

}
