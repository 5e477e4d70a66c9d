#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace io {

// Runs a program directly (never through a shell, the program found on PATH) and
// reads what it prints. Blocks the calling thread: call it from a worker.
class ChildProcess {
public:
    // The standard output of a run that ended with status 0 within the limit; none
    // when the program cannot start, fails, runs over the limit or prints more than
    // 64 KiB (it is then killed).
    static std::optional<std::string> Read(const std::vector<std::string>& arguments, std::chrono::milliseconds limit);
};

}
