#pragma once

#include "app/script/ScriptCommand.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// One form of a script line, as the parser reads it, --help shows it and an error
// names it: its verb and what follows. A verb of several forms (expect) tells
// them apart by its second word.
struct ScriptVerb {
    std::string_view name;      // the line's first word
    std::string_view arguments; // what follows it, as --help shows it ("ROW COL"); empty when nothing does
    std::string_view help;      // its lines in --help; empty when told with the form before it
    // Reads a line of this form (its words, and the line itself for a text that runs
    // to its end) into the command: empty when it will do, else what is wrong.
    std::string (*parse)(const ScriptVerb& verb, const std::vector<std::string>& words, const std::string& line,
        ScriptCommand& command);

    // "tap ROW COL"
    std::string Form() const;

    // Every form, in the order --help lists them.
    static std::span<const ScriptVerb> All();
    // Reads a line's words (at least one) with the form they are of; empty when they
    // will do, else what is wrong.
    static std::string Parse(const std::vector<std::string>& words, const std::string& line, ScriptCommand& command);
    // The script commands' part of --help.
    static std::string Help();
    // The key names a key line takes ("escape", "tab", "shift+tab", ...), as its error lists them.
    static std::string KeyNames();
};
