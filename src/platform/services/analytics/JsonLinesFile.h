#pragma once

#include <cstdint>
#include <string>

namespace services {

// A log of text lines that stays small: a line that would take the file past its
// limit first moves the file to "<path>.1" (replacing the older one), so at most
// the limit twice over is kept on disk.
class JsonLinesFile {
public:
    static constexpr std::uintmax_t defaultLimit = 1024 * 1024;

    explicit JsonLinesFile(std::string path, std::uintmax_t limit = defaultLimit)
        : path_(std::move(path)), limit_(limit)
    {
    }

    // Appends the line and its line break; empty on success, else what went wrong.
    std::string Append(const std::string& line);


private:
    std::string path_;
    std::uintmax_t limit_;
};

}
