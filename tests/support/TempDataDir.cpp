/*
 * Names each folder by process id and a running count, so parallel runs don't collide.
 */
#include "support/TempDataDir.h"

#include <atomic>
#include <string>
#include <unistd.h>

TempDataDir::TempDataDir()
{
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
        ("ombrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A crashed run with the same process id may have left files.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDataDir::~TempDataDir()
{
    std::error_code ignored;
    // The error_code overload reports failure without throwing from the destructor.
    std::filesystem::remove_all(path_, ignored);
}
