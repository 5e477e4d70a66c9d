#pragma once

#include <charconv>
#include <string>

// Reading numbers typed by a player (command line, scripts): the whole text must
// be the number.
class NumberText {
public:
    template <class T>
    static bool ToWhole(const std::string& text, T& out)
    {
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, out);
        return result.ec == std::errc() && result.ptr == end;
    }
    // A finite decimal number.
    static bool ToDecimal(const std::string& text, double& out);
};
