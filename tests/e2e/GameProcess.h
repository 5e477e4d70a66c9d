#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// One run of a built binary as its own process, as a player's shell starts it (the
// developer's own settings file stays out of it), with what the kernel counted.
struct GameProcess {
    bool timedOut = false; // still running at the guard's end, then killed
    int status = -1;       // the exit status, or 128 + the signal that ended it (as a shell says)
    std::string out;
    std::string err;
    long peakKilobytes = 0; // peak resident memory
    double seconds = 0;     // wall time from start to exit

    // Runs binary with these arguments; scratch holds its output files. A run still
    // going after guard is killed, so that a hung game fails its test rather than
    // holding the whole suite.
    static GameProcess Run(const std::string& binary, const std::vector<std::string>& args,
        const std::filesystem::path& scratch, std::chrono::seconds guard = std::chrono::seconds(120));
};
