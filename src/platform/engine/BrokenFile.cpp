/*
 * Renames an unreadable file to a time-stamped name beside it and returns the outcome as text, a
 * failed rename included.
 */
#include "platform/engine/BrokenFile.h"

#include "platform/engine/WallClock.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace engine {

std::string KeepBrokenFileAside(const std::string& path)
{
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count();
    const std::string aside = path + ".corrupt-" + std::to_string(stamp);
    std::error_code error;
    // The new name stays in the same folder, so the rename does not have to cross file systems.
    std::filesystem::rename(path, aside, error);
    return error ? "could not move it aside: " + error.message() : "moved it to " + aside;
}

}
