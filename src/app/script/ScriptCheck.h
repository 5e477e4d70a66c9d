#pragma once

#include "app/script/ScriptCommand.h"

#include <cstddef>
#include <string>

namespace engine {
class HeadlessBackend;
}

// The expect lines of a script: what the game shows at that moment, looked at as
// the player sees it (the screen, objects shown or hidden, a label's text, the
// sounds heard, the board's moves).
class ScriptCheck {
public:
    explicit ScriptCheck(const engine::HeadlessBackend& backend) : backend_(backend) {}

    // Empty when the game is as the line expects; else what it found instead.
    // A sounds line counts the sounds since the previous one (or the start).
    std::string Failure(const ScriptCommand& command);

private:
    const engine::HeadlessBackend& backend_;
    std::size_t soundsCounted_ = 0;
};
