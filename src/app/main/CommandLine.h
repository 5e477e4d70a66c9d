#pragma once

#include "platform/io/Result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the game binary was asked to do.
struct CommandLine {
    bool headless = false;
    std::optional<long> frames; // stop after this many frames
    double dt = 1.0 / 60.0;     // frame duration of headless runs, seconds
    std::string dataDir;        // empty = the default data folder
    std::optional<std::uint32_t> seed;
    std::string scriptFile;
    bool autoplay = false;
    std::optional<long> soakGames;             // autoplay this many games with random interruptions, checking as it goes
    std::string screenshotFile;                // written after the last frame
    std::string settingsFile;                  // read instead of the shipped and the player's settings
    std::string scene;                         // the first screen; empty = the game's own first screen
    std::optional<int> openedFromNotification; // the reminder the player opened the game from
    bool deliverReminders = false;             // show the reminders that are due and leave
    bool verbose = false;                      // every log line on standard error, not only what the player can act on
    bool help = false;
    bool version = false;

    // One option of the command line: what the parser reads and --help shows.
    struct Option {
        std::string_view name;     // "--frames"
        std::string_view argument; // what follows it, as --help names it ("N"); empty for a switch
        std::string_view help;     // its lines in --help
        // Takes the argument (empty when none followed); false when it will not do.
        bool (*read)(CommandLine& options, const std::string& argument);
        std::string_view needs = {}; // what the argument must be, as its error says
        bool echoes = false;         // whether the error repeats the argument given
        std::string_view alias = {}; // a second name, not shown in --help

        // "--frames N"
        std::string Form() const;
    };
    // Every option, in the order --help lists them.
    static std::span<const Option> Options();

    // The parsed options, or an error text naming the bad argument.
    static io::Result<CommandLine> Parse(const std::vector<std::string>& args);
    static std::string Usage();
    // --help's list of the keys of the game's window, under its heading.
    static std::string KeysHelp();
};
