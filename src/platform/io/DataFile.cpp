/*
 * Reads regular files up to a size cap and moves unusable ones out of the way. Read opens the name
 * without following a link, checks type and size on the open descriptor, then reads in a loop that
 * enforces the cap again; ReadText wraps it for strings. KeepAside is separate: it renames
 * whatever is at the path to the first free name and reports the result as text.
 */
#include "platform/io/DataFile.h"

#include "platform/io/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

namespace {

// Separates nothing at the name and shortages or passing failures from the rest: EACCES, for one,
// falls to Broken.
Error::Kind KindOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return Error::Kind::Missing;
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EIO:
    case EINTR:
    case EAGAIN: return Error::Kind::Unavailable;
    default: return Error::Kind::Broken;
    }
}

std::string WhatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

}

Result<std::vector<std::byte>> DataFile::Read(const std::string& path, std::size_t maxBytes)
{
    // O_NONBLOCK so that opening a FIFO with no writer returns at once; it has no
    // effect on a regular file's reads.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        // Saved at once, because building the message strings may change errno.
        const int error = errno;
        if (error == ELOOP)
            return Error{path + " is a link, which is not followed"};
        return Error{"cannot open " + path + ": " + std::strerror(error), KindOf(error)};
    }
    struct stat status {};
    // Asks the descriptor, not the path, so the file checked is the one read even if the name is
    // replaced meanwhile.
    if (::fstat(file.get(), &status) != 0)
        return Error{"cannot read " + path + ": " + std::strerror(errno), KindOf(errno)};
    if (!S_ISREG(status.st_mode))
        return Error{path + " is " + WhatItIs(status.st_mode) + ", not a file"};
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return Error{path + " is " + std::to_string(status.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
            " allowed"};
    // Read to the cap and one byte past it: a file that grew since fstat is refused
    // as well, and never read whole.
    std::vector<std::byte> bytes(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    // The spare byte lets an unchanged file end without growing the buffer: 100 bytes fill 100 of
    // 101, and the next read returns 0.
    while (filled < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Error{"cannot read " + path + ": " + std::strerror(errno), KindOf(errno)};
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
        if (filled > maxBytes)
            return Error{path + " grew past the " + std::to_string(maxBytes) + " bytes allowed while it was read"};
        // A full buffer means the file grew. Doubling stops at one byte past the cap, enough for
        // the test above to notice an excess: with a cap of 150, 101 becomes 151, not 202. Since
        // filled is at most the cap here, the buffer gains at least one byte.
        if (filled == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    bytes.resize(filled);
    return bytes;
}

Result<std::string> DataFile::ReadText(const std::string& path, std::size_t maxBytes)
{
    auto bytes = Read(path, maxBytes);
    if (!bytes)
        return Error{bytes.ErrorText(), bytes.ErrorKind()};
    const auto& value = bytes.Value();
    // Built with the length, so zero bytes inside the file are kept.
    return std::string(reinterpret_cast<const char*>(value.data()), value.size());
}

std::string DataFile::KeepAside(const std::string& path)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return KeepAside(path, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::string DataFile::KeepAside(const std::string& path, std::int64_t stamp)
{
    // Never over an earlier one kept aside in the same second: the next free name.
    const std::string base = path + ".corrupt-" + std::to_string(stamp);
    // For stamp 7 the names tried end in ".corrupt-7", ".corrupt-7-2" and so on up to
    // ".corrupt-7-100".
    for (int copy = 1; copy <= 100; ++copy) {
        const std::string aside = copy == 1 ? base : base + "-" + std::to_string(copy);
        // The kernel checks and renames in one step, so a name taken in the meantime gives EEXIST
        // and is not overwritten.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return "moved it to " + aside;
        if (errno == EEXIST)
            continue;
        // Other errors, such as nothing at the path, would recur with the next name, so the search
        // ends.
        if (errno != EINVAL && errno != ENOSYS)
            return std::string("could not move it aside: ") + std::strerror(errno);
        // A file system without the no-replace rename: look first.
        struct stat status {};
        // lstat looks at the name itself, so even a link pointing nowhere counts as taken.
        if (::lstat(aside.c_str(), &status) == 0)
            continue;
        if (std::rename(path.c_str(), aside.c_str()) != 0)
            return std::string("could not move it aside: ") + std::strerror(errno);
        return "moved it to " + aside;
    }
    return "could not move it aside: every name for it is taken";
}

}
