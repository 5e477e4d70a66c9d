#include "ads/house/LogText.h"

#include <charconv>
#include <cmath>

namespace ZentikAds {

std::string LogText::Quoted(const std::optional<std::string>& value)
{
    if (!value)
        return "null";
    static constexpr std::size_t maxShown = 120;
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "\"";
    for (std::size_t i = 0; i < value->size() && i < maxShown; ++i) {
        const auto c = static_cast<unsigned char>((*value)[i]);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 0x0f];
        } else {
            text += static_cast<char>(c);
        }
    }
    text += value->size() > maxShown ? "\"..." : "\"";
    return text;
}

namespace {

template <class T>
std::string Shortest(T value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string result(text, end);
    for (char& c : result)
        if (c == 'e')
            c = 'E';
    return result;
}

}

std::string LogText::Number(double value) { return Shortest(value); }

std::string LogText::Number(float value) { return Shortest(value); }

} // namespace ZentikAds
