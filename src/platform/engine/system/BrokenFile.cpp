/*
 * Takes the wall clock in whole seconds as the stamp and leaves the move to
 * io::DataFile::KeepAside.
 */
#include "platform/engine/system/BrokenFile.h"

#include "platform/engine/time/WallClock.h"
#include "platform/io/DataFile.h"

#include <chrono>

namespace engine {

std::string KeepBrokenFileAside(const std::string& path)
{
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count();
    return io::DataFile::KeepAside(path, stamp);
}

}
