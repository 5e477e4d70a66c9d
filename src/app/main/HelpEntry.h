#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One entry of --help: a form ("--frames N", "tap ROW COL"), then what it does in a
// column of its own.
class HelpEntry {
public:
    // The form two blanks from the left and the help from `column` on, its further
    // lines ('\n' apart) under its first. A form too long for the column has its help
    // start on the line below.
    static std::string Lines(std::string_view form, std::string_view help, std::size_t column);
};
