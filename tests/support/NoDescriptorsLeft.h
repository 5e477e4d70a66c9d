#pragma once

#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// While it lives, the process can open no file: every descriptor under a lowered limit
// is taken, as a storm of connections would take them. The limit and the descriptors
// come back when it ends.
class NoDescriptorsLeft {
public:
    NoDescriptorsLeft()
    {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        rlimit low = before_;
        low.rlim_cur = std::min<rlim_t>(before_.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &low);
        const int first = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (first < 0)
            return;
        taken_.push_back(first);
        for (int fd = ::fcntl(first, F_DUPFD_CLOEXEC, 0); fd >= 0; fd = ::fcntl(first, F_DUPFD_CLOEXEC, 0))
            taken_.push_back(fd);
    }
    ~NoDescriptorsLeft()
    {
        for (const int fd : taken_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &before_);
    }
    NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
    NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;

private:
    rlimit before_{};
    std::vector<int> taken_;
};
