#pragma once

#include "platform/io/LineFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace services {

// The local event log: lines appended through io::LineFile (never through a link,
// never half a line, moved to "<path>.1" past its limit). Something other than a
// regular file at the name (a link, a directory, a FIFO) is kept aside and a new
// file started.
class JsonLinesFile {
public:
    static constexpr std::uintmax_t defaultLimit = io::LineFile::defaultLimit;

    // What an append did: whether the line went in, and keptAside, what stood at the
    // name and where it went, when something had to be moved.
    using Outcome = io::LineFile::Outcome;

    explicit JsonLinesFile(std::string path, std::uintmax_t limit = defaultLimit) : file_(std::move(path), limit) {}

    // Appends the line (which holds no line break) and a line break.
    Outcome Append(std::string_view line) const;

private:
    io::LineFile file_;
};

}
