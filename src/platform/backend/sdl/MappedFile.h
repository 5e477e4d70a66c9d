#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A whole file mapped read-only into memory, for as long as this lives; empty when
// the file cannot be opened or mapped. Its pages are read in only where touched.
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return data_ == nullptr; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}
