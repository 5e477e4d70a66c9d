#pragma once

#include "app/drivers/PlayerHand.h"
#include "app/script/ScriptCheck.h"
#include "app/script/ScriptCommand.h"

#include <string>
#include <vector>

// Plays a script's lines one after another, each when the previous one is done.
// A line that cannot be played on the screen as it is (a click on a button that is
// not there or that another object covers, a tap with no board) or an expect line
// that does not hold stops the script: failure() then says which line and why.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptCommand> commands, PlayerHand& input, double dt);

    // Queues the next line's input when the driver is free; false once the script is over.
    bool Advance();
    // Why the script stopped early, with the line's number ("line 4: ..."); empty otherwise.
    const std::string& failure() const { return failure_; }

private:
    std::vector<ScriptCommand> commands_;
    PlayerHand& input_;
    double dt_;
    // Stops the script at this command's line with the reason.
    void Fail(const ScriptCommand& command, const std::string& reason);

    ScriptCheck check_;
    std::size_t next_ = 0;
    // Frames a tap or drag has waited for a board to appear.
    long waitedForBoard_ = 0;
    bool quit_ = false;
    std::string failure_;
};
