#pragma once

#include "platform/io/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace io {

// A file of text lines that is only ever appended to: the log files of the data
// folder. It is never reached through a link and is always a regular file; it never
// keeps half a line (an append cut short is undone, and a file a dead writer left
// with one is cut back to its last whole line first); and it stays small: a line
// that would take it past the limit first moves it to "<path>.1", replacing the
// older copy, so at most twice the limit is kept on disk.
class LineFile {
public:
    static constexpr std::uintmax_t defaultLimit = 1024 * 1024;

    explicit LineFile(std::string path, std::uintmax_t limit = defaultLimit) : path_(std::move(path)), limit_(limit) {}

    // Appends the line (which holds no line break) and a line break. Done, or why
    // not: Broken when a link or something other than a regular file is at the name
    // (the caller keeps it aside and tries again).
    Result<void> Append(std::string_view line) const;

    // What AppendKeepingAside did: whether the line went in; keptAside says what
    // stood at the name and where it went, when something had to be moved.
    struct Outcome {
        Result<void> written;
        std::string keptAside;
    };
    // Appends as Append does, but a link or anything other than a regular file at the
    // name is first kept aside ("<path>.corrupt-<seconds>") and a new file started.
    Outcome AppendKeepingAside(std::string_view line) const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::uintmax_t limit_;
};

}
