#include "platform/io/DataFolderLock.h"

#include "platform/io/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

namespace {

// The lock file's descriptor; -1 with errno set, or -2 when something other than a
// regular file is at its name.
int OpenLockFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        return errno == ELOOP || errno == EISDIR || errno == ENXIO ? -2 : -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -2;
    }
    return fd;
}

}

Result<DataFolderLock> DataFolderLock::Take(const std::string& folder)
{
    const std::string path = folder + "/" + fileName;
    int fd = OpenLockFile(path);
    if (fd == -2) {
        // A link, directory or FIFO at the name: kept for a look, and a lock file made.
        DataFile::KeepAside(path);
        fd = OpenLockFile(path);
    }
    if (fd == -2)
        return Error{"the lock file " + path + " is not a regular file", Error::Kind::Unavailable};
    if (fd < 0)
        return Error{"cannot open the lock file " + path + ": " + std::strerror(errno), Error::Kind::Unavailable};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Error{"another copy of the game is using " + folder};
        return Error{"cannot lock " + path + ": " + std::strerror(error), Error::Kind::Unavailable};
    }
    return DataFolderLock(fd);
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

}
