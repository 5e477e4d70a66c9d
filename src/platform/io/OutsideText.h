#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace io {

// The one way text from outside the game (network answers, files, settings, scripts)
// reaches a log line: it can neither forge a line of its own nor drive a terminal,
// and it stays short.
class OutsideText {
public:
    static constexpr std::size_t defaultMaxCharacters = 512;

    // Control characters (C0, DEL, C1, ESC among them), backslashes and bytes that
    // are not UTF-8 are written as escapes ("\n", "\t", "\\", "\x1b"); text past
    // maxCharacters characters is cut and ends with "…".
    static std::string Escape(std::string_view text, std::size_t maxCharacters = defaultMaxCharacters);
    // The text as it is, but cut after maxCharacters characters with "…", never
    // inside a character's bytes: for texts shown whole, line breaks and all.
    static std::string Cut(std::string_view text, std::size_t maxCharacters = defaultMaxCharacters);
};

}
