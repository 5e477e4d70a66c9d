#pragma once

#include "platform/io/Result.h"

#include <string>

namespace io {

// Keeps a data folder to one running copy of the game: an advisory lock (flock) on
// the folder's lock file, held until this object ends. The kernel lets it go with
// the process, so a copy that was killed never blocks the next one.
class DataFolderLock {
public:
    static constexpr const char* fileName = "ombrel.lock";

    // Takes the lock without waiting. A Broken error when another copy holds it;
    // Unavailable when the lock file cannot be made.
    static Result<DataFolderLock> Take(const std::string& folder);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}
