#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ZentikAds {

// Values from the cloud as log lines show them.
class LogText {
public:
    static constexpr std::size_t maxQuoted = 120;

    // In double quotes, escaped as all outside text is (io::OutsideText::Escape, cut
    // after maxQuoted characters with "…") and its quotes escaped as well, so that a
    // hostile value can neither forge a line nor end its quotes; none reads as null.
    static std::string Quoted(const std::optional<std::string>& value);
    // A number as the game's log lines write it: the shortest text that reads back
    // as the same value of its type ("6", "0.1", "1E+20", "NaN").
    static std::string Number(double value);
    static std::string Number(float value);
};

} // namespace ZentikAds
