// Feeds arbitrary bytes to the reader of input scripts. The commands of a script
// it takes in, written out one a line, read back the same.

#include "FuzzCheck.h"
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptVerb.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

// Seventeen significant digits bring any finite double back to the same value, so Same can compare
// with ==; 0.1 is written as 0.10000000000000001.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The name of each key a key line takes, learnt from the reader itself.
const std::map<std::pair<engine::KeyCode, engine::KeyCode>, std::string>& KeyNames()
{
    // Built on the first call and kept for later inputs, since each listed name costs a parse.
    static const auto names = [] {
        std::map<std::pair<engine::KeyCode, engine::KeyCode>, std::string> byKey;
        // The added separator ends the last name like the others: "A, B" becomes "A, B, ", at goes
        // 0, 3, 6, and the search from 6 finds nothing and ends the loop.
        const std::string list = ScriptVerb::KeyNames() + ", ";
        for (std::size_t at = 0, comma; (comma = list.find(", ", at)) != std::string::npos; at = comma + 2) {
            const std::string name = list.substr(at, comma - at);
            const auto read = ScriptCommand::ParseScript("key " + name);
            FuzzCheck(read && read.Value().size() == 1, "a listed key name is refused");
            // Of two names for one key and modifier the later stays. Either will do, because Same
            // compares the key and modifier, not the name.
            byKey[{read.Value()[0].key, read.Value()[0].modifier}] = name;
        }
        return byKey;
    }();
    return names;
}

std::string Expect(const ScriptCommand& c)
{
    using Check = ScriptCommand::Check;
    switch (c.check) {
    case Check::Scene: return "expect scene " + c.name;
    case Check::Shown: return "expect shown " + c.name;
    case Check::Hidden: return "expect hidden " + c.name;
    case Check::Gone: return "expect gone " + c.name;
    case Check::Text: return "expect text " + c.name + " " + c.text;
    case Check::Sounds: return "expect sounds " + std::to_string(c.count);
    case Check::Moves: return "expect moves " + std::to_string(c.count);
    }
    FuzzFail("an expect line of no kind");
}

// Writes a command in the form ParseScript reads. A new kind needs a case here, and its fields
// need a place in Same.
std::string Line(const ScriptCommand& c)
{
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
    case Kind::Tap: return "tap " + std::to_string(c.row) + " " + std::to_string(c.column);
    case Kind::Drag:
        return "drag " + std::to_string(c.row) + " " + std::to_string(c.column) + " " + std::to_string(c.toRow) + " " +
            std::to_string(c.toColumn);
    case Kind::TapXY: return "tapxy " + Number(c.x) + " " + Number(c.y);
    case Kind::Click: return "click " + c.name;
    case Kind::Wait: return "wait " + Number(c.seconds);
    case Kind::Frames: return "frames " + std::to_string(c.frames);
    case Kind::Pause: return "pause";
    case Kind::Resume: return "resume";
    case Kind::Key: {
        const auto name = KeyNames().find({c.key, c.modifier});
        FuzzCheck(name != KeyNames().end(), "a key line of a key not listed");
        return "key " + name->second;
    }
    case Kind::Expect: return Expect(c);
    case Kind::Screenshot: return "screenshot " + c.file;
    case Kind::Quit: return "quit";
    }
    FuzzFail("a command of no kind");
}

// The line number is left out because the rewritten script numbers its commands afresh; the caller
// checks it. A NaN equals nothing, itself included, so a command holding one would fail here.
bool Same(const ScriptCommand& a, const ScriptCommand& b)
{
    return a.kind == b.kind && a.row == b.row && a.column == b.column && a.toRow == b.toRow && a.toColumn == b.toColumn &&
        a.x == b.x && a.y == b.y && a.seconds == b.seconds && a.frames == b.frames && a.file == b.file &&
        a.name == b.name && a.key == b.key && a.modifier == b.modifier && a.check == b.check && a.text == b.text &&
        a.count == b.count;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = ScriptCommand::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!read)
        return 0;
    const auto& commands = read.Value();
    std::string written;
    // Starting from 0 makes the first command's line at least 1, and the strict comparison allows
    // one command a line.
    int lastLine = 0;
    for (const ScriptCommand& command : commands) {
        FuzzCheck(command.line > lastLine, "the line numbers do not grow");
        lastLine = command.line;
        written += Line(command) + "\n";
    }
    const auto again = ScriptCommand::ParseScript(written);
    FuzzCheck(again.IsOk(), "a script written out is refused");
    // Equal sizes keep the index of the loop below within both lists.
    FuzzCheck(again.Value().size() == commands.size(), "a script written out has other commands");
    for (std::size_t i = 0; i < commands.size(); ++i)
        FuzzCheck(Same(again.Value()[i], commands[i]) && again.Value()[i].line == static_cast<int>(i) + 1,
            "a command written out reads back otherwise");
    return 0;
}
