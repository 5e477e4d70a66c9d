/*
 * Opens a regular file, maps it whole for reading and unmaps it on destruction, leaving the object
 * empty if opening, checking or mapping fails.
 */
#include "platform/backend/sdl/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

MappedFile::MappedFile(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status {};
    // mmap refuses a length of zero, so an empty file is left unmapped.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        void* const mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped != MAP_FAILED) {
            data_ = mapped;
            size_ = static_cast<std::size_t>(status.st_size);
        }
    }
    // The mapping outlives its descriptor.
    close(descriptor);
}

MappedFile::~MappedFile()
{
    if (data_)
        munmap(data_, size_);
}

}
