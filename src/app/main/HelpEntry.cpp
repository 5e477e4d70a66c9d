/*
 * Lays out one help entry by padding the form to the column and indenting each further help line.
 */
#include "app/main/HelpEntry.h"

std::string HelpEntry::Lines(std::string_view form, std::string_view help, std::size_t column)
{
    std::string lines = "  " + std::string(form);
    // With column 10, "--dt" takes 6 characters and gets 4 blanks; a form of exactly 10 already
    // wraps.
    lines += lines.size() < column ? std::string(column - lines.size(), ' ') : "\n" + std::string(column, ' ');
    for (std::size_t start = 0;;) {
        const std::size_t end = help.find('\n', start);
        lines += std::string(help.substr(start, end - start)) + "\n";
        if (end == std::string_view::npos)
            return lines;
        lines += std::string(column, ' ');
        start = end + 1;
    }
}
