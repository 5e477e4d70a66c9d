/*
 * Turns values into text for log lines, escaping strings byte by byte and leaving numbers to
 * NumberFormat.
 */
#include "ads/house/LogText.h"

#include "core/NumberFormat.h"

namespace ZentikAds {

std::string LogText::Quoted(const std::optional<std::string>& value)
{
    if (!value)
        return "null";
    static constexpr std::size_t maxShown = 120;
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "\"";
    for (std::size_t i = 0; i < value->size() && i < maxShown; ++i) {
        // As unsigned, bytes from 0x80 up pass unchanged; a signed char would be negative there
        // and count as a control character.
        const auto c = static_cast<unsigned char>((*value)[i]);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            text += "\\x";
            // High half first: a newline, 0x0a, becomes \x0a.
            text += hex[c >> 4];
            text += hex[c & 0x0f];
        } else {
            text += static_cast<char>(c);
        }
    }
    text += value->size() > maxShown ? "\"..." : "\"";
    return text;
}

std::string LogText::Number(double value) { return NumberFormat::Shortest(value); }

std::string LogText::Number(float value) { return NumberFormat::Shortest(value); }

} // namespace ZentikAds
