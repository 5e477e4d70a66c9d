#pragma once

#include "platform/io/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace io {

// Reads the files of the data folder without trusting what is at their names: the
// last name is never followed as a link, a FIFO or device is never waited on, and
// nothing past the cap is read. Only a regular file of at most maxBytes is read.
class DataFile {
public:
    // Caps that fit each format with room to spare.
    static constexpr std::size_t saveCap = 1024 * 1024;
    static constexpr std::size_t prefsCap = 1024 * 1024;
    static constexpr std::size_t cacheCap = 2 * 1024 * 1024;

    // The whole file; else why not, with a kind: Missing when nothing is at the name,
    // Broken for a link, a directory, FIFO, socket or device, a file over the cap or
    // one that cannot be opened, Unavailable for a failure of the moment.
    static Result<std::vector<std::byte>> Read(const std::string& path, std::size_t maxBytes);
    static Result<std::string> ReadText(const std::string& path, std::size_t maxBytes);

    // Moves whatever is at the name (a file, a directory, a FIFO, a link itself) out of
    // the way as "<path>.corrupt-<stamp>", kept for a look. What happened, for the
    // caller's log line: "moved it to <new name>" or "could not move it aside: <why>".
    static std::string KeepAside(const std::string& path, std::int64_t stamp);
    // The same, stamped with the seconds since 1970 of the system's clock.
    static std::string KeepAside(const std::string& path);
};

}
