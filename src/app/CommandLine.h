#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the game binary was asked to do.
struct CommandLine {
    bool headless = false;
    std::optional<long> frames;       // stop after this many frames
    double dt = 1.0 / 60.0;           // frame duration of headless runs, seconds
    std::string dataDir;              // empty = the default data folder
    std::optional<std::uint32_t> seed;
    std::string scriptFile;
    bool autoplay = false;
    std::string screenshotFile;       // written after the last frame
    bool help = false;
    bool version = false;

    // The parsed options, or an error text naming the bad argument.
    struct Parsed;
    static Parsed Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

struct CommandLine::Parsed {
    std::optional<CommandLine> options;
    std::string error;
};
