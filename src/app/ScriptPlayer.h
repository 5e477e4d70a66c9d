#pragma once

#include "app/InputDriver.h"
#include "app/ScriptCommand.h"

#include <vector>

// Plays a script's lines one after another, each when the previous one is done.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptCommand> commands, InputDriver& input, double dt);

    // Queues the next line's input when the driver is free; false once the script is over.
    bool Advance();

private:
    std::vector<ScriptCommand> commands_;
    InputDriver& input_;
    double dt_;
    std::size_t next_ = 0;
    bool quit_ = false;
};
