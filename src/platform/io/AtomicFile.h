#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace io {

// Files that are never left half-written: the bytes go to a temporary file in the
// same folder, are flushed to disk, and the temporary replaces the target by rename.
class AtomicFile {
public:
    // Empty on success, else what went wrong.
    static std::string Write(const std::string& path, std::span<const std::byte> bytes);
    static std::string Write(const std::string& path, const std::string& text);
    // The whole file, or none when it cannot be read.
    static std::optional<std::vector<std::byte>> Read(const std::string& path);
    // Deletes the temporary files that writes to path left behind when their process
    // died in the middle; a write in progress keeps its own. How many were deleted.
    static int RemoveLeftovers(const std::string& path);
};

}
