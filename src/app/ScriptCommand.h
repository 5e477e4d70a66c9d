#pragma once

#include <string>
#include <vector>

// One line of an input script.
struct ScriptCommand {
    enum class Kind { Tap, Drag, TapXY, Wait, Frames, Pause, Resume, KeyEscape, Screenshot, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    int row = 0, column = 0;        // tap; drag start
    int toRow = 0, toColumn = 0;    // drag end
    float x = 0, y = 0;             // tapxy, screen pixels from the top-left
    double seconds = 0;             // wait
    long frames = 0;                // frames
    std::string file;               // screenshot

    struct Parsed;
    // The commands of a whole script; on the first bad line, its number and what is wrong.
    static Parsed ParseScript(const std::string& text);
};

struct ScriptCommand::Parsed {
    std::vector<ScriptCommand> commands;
    std::string error;
};
