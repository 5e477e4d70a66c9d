/*
 * Appends lines to a file that is opened and closed on each call, moving it aside first when the
 * new line would not fit.
 */
#include "platform/services/analytics/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace services {

std::string JsonLinesFile::Append(const std::string& line)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path_, error);
    // The 1 is the line break: with a limit of 1000 and 900 bytes on disk, a 99-byte line fits
    // exactly and a 100-byte one rotates. A missing file sets error and is created below; an empty
    // file takes even an oversized line.
    if (!error && size > 0 && size + line.size() + 1 > limit_) {
        fs::rename(path_, path_ + ".1", error);
        if (error)
            return "cannot rotate " + path_ + ": " + error.message();
    }
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (!out)
        return "cannot open " + path_ + ": " + std::strerror(errno);
    out << line << '\n';
    out.flush();
    if (!out)
        return "cannot write " + path_ + ": " + std::strerror(errno);
    return {};
}

}
