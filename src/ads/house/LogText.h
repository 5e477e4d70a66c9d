#pragma once

#include <optional>
#include <string>

namespace ZentikAds {

// Values from the cloud as log lines show them.
class LogText {
public:
    // In double quotes, control characters, quotes and backslashes escaped and
    // anything past 120 bytes cut off, so that a hostile value cannot forge a line;
    // none reads as null.
    static std::string Quoted(const std::optional<std::string>& value);
    // A number as the game's log lines write it: the shortest text that reads back
    // as the same value of its type ("6", "0.1", "1E+20", "NaN").
    static std::string Number(double value);
    static std::string Number(float value);
};

} // namespace ZentikAds
