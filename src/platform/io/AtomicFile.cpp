#include "platform/io/AtomicFile.h"

#include "platform/io/Descriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace io {

static Error SystemError(const std::string& what, const std::string& path)
{
    const int error = errno;
    const Error::Kind kind = error == ENOENT || error == ENOTDIR ? Error::Kind::Missing
        : error == EISDIR                                        ? Error::Kind::Broken
                                                                 : Error::Kind::Unavailable;
    return Error{what + " " + path + ": " + std::strerror(error), kind};
}

// The process's file-creation mask, read without changing it (umask() can only
// be read by setting it, which races with other threads creating files).
static mode_t ProcessUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

Result<void> AtomicFile::Write(const std::string& path, std::span<const std::byte> bytes)
{
    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // A name of its own in the same folder (so that the rename stays on one file
    // system), unique even when several writers save the same file at once.
    std::string temporary = (std::filesystem::path(folder) / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return SystemError("cannot create a temporary file for", path);
    // Locked while it is written: a temporary nobody holds locked is a dead write's
    // leftover (see RemoveLeftovers); the lock ends with the process at the latest.
    ::flock(fd, LOCK_EX);
    const auto fail = [&](const std::string& what) {
        Error error = SystemError(what, temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    };
    // mkstemp makes the file private; a save is as readable as any other file of the user's.
    if (::fchmod(fd, 0666 & ~ProcessUmask()) != 0)
        return fail("cannot set the mode of");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("cannot write");
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return fail("cannot flush");
    // Renamed while still open and locked, so that no one takes it for a leftover.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Error error = SystemError("cannot replace", path);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    if (::close(fd) != 0)
        return SystemError("cannot close", path);
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Result<void> AtomicFile::Write(const std::string& path, const std::string& text)
{
    return Write(path, std::as_bytes(std::span(text.data(), text.size())));
}

int AtomicFile::RemoveLeftovers(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0 || !entry->is_regular_file(error))
            continue;
        // One still locked is being written by a live writer. Never through a link, nor
        // waiting on a FIFO put there since it was looked at.
        const int fd = ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry->path().c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

Result<std::vector<std::byte>> AtomicFile::Read(const std::string& path)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return SystemError("cannot open", path);
    std::vector<std::byte> bytes;
    std::vector<std::byte> chunk(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return SystemError("cannot read", path);
        if (n == 0)
            return bytes;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    }
}

}
