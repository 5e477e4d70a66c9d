#include "platform/io/LineFile.h"

#include "platform/io/Descriptor.h"

#include "platform/io/DataFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace io {

namespace {

Error Failure(const std::string& what, const std::string& path, int error)
{
    return Error{what + " " + path + ": " + std::strerror(error),
        error == ELOOP ? Error::Kind::Broken : Error::Kind::Unavailable};
}

// The length the file has up to and with its last line break (0 when it has none).
std::optional<off_t> LastWholeLine(int fd, off_t size)
{
    std::vector<char> chunk(4096);
    off_t end = size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(chunk.size()) ? end - static_cast<off_t>(chunk.size()) : 0;
        const ssize_t n = ::pread(fd, chunk.data(), static_cast<std::size_t>(end - start), start);
        if (n != end - start)
            return std::nullopt;
        for (ssize_t k = n; k > 0; --k)
            if (chunk[static_cast<std::size_t>(k - 1)] == '\n')
                return start + k;
        end = start;
    }
    return 0;
}

}

Result<void> LineFile::Append(std::string_view line) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Descriptor file(
            ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
        if (file.get() < 0) {
            if (errno == ELOOP)
                return Error{path_ + " is a link, which is not followed"};
            if (errno == ENXIO || errno == EISDIR)
                return Error{path_ + " is not a regular file"};
            return Failure("cannot open", path_, errno);
        }
        struct stat status {};
        if (::fstat(file.get(), &status) != 0)
            return Failure("cannot read the size of", path_, errno);
        if (!S_ISREG(status.st_mode))
            return Error{path_ + " is not a regular file"};
        off_t size = status.st_size;
        if (size > 0) {
            // A half line a dead or failed writer left: cut back to the last whole one,
            // before the file may move to "<path>.1", so that no copy keeps one.
            char last = '\n';
            if (::pread(file.get(), &last, 1, size - 1) != 1)
                return Failure("cannot read", path_, errno);
            if (last != '\n') {
                const auto whole = LastWholeLine(file.get(), size);
                if (!whole || ::ftruncate(file.get(), *whole) != 0)
                    return Failure("cannot cut the half line off", path_, errno);
                size = *whole;
            }
        }
        if (size > 0 && attempt == 0 && static_cast<std::uintmax_t>(size) + line.size() + 1 > limit_) {
            // Only a name is moved: a link at "<path>.1" is replaced, never followed. A
            // directory there, which no rename replaces, is moved out of the way first.
            const std::string older = path_ + ".1";
            if (std::rename(path_.c_str(), older.c_str()) != 0) {
                if ((errno != EISDIR && errno != ENOTEMPTY && errno != EEXIST) ||
                    DataFile::KeepAside(older).rfind("moved", 0) != 0 || std::rename(path_.c_str(), older.c_str()) != 0)
                    return Failure("cannot rotate", path_, errno);
            }
            continue; // opens a new file at the name
        }
        std::string text(line);
        text += '\n';
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(file.get(), text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const int error = n < 0 ? errno : ENOSPC;
                // Undo the part that was written; should even that fail, the next
                // append cuts it off.
                if (written > 0) [[maybe_unused]]
                    const int undone = ::ftruncate(file.get(), size);
                return Failure("cannot write", path_, error);
            }
            written += static_cast<std::size_t>(n);
        }
        return {};
    }
    return Error{"cannot rotate " + path_, Error::Kind::Unavailable};
}

LineFile::Outcome LineFile::AppendKeepingAside(std::string_view line) const
{
    Outcome outcome{Append(line), {}};
    if (!outcome.written.IsBroken())
        return outcome;
    outcome.keptAside = outcome.written.ErrorText() + ": " + DataFile::KeepAside(path_);
    outcome.written = Append(line);
    return outcome;
}

}
