#include "ads/house/LogText.h"

#include "core/NumberFormat.h"
#include "platform/io/OutsideText.h"

namespace ZentikAds {

std::string LogText::Quoted(const std::optional<std::string>& value)
{
    if (!value)
        return "null";
    std::string text = "\"";
    // The escaper leaves quotes alone; inside quotes they are escaped too, so that
    // a value cannot close its quotes early.
    for (const char c : io::OutsideText::Escape(*value, maxQuoted)) {
        if (c == '"')
            text += '\\';
        text += c;
    }
    text += '"';
    return text;
}

std::string LogText::Number(double value) { return NumberFormat::Shortest(value); }

std::string LogText::Number(float value) { return NumberFormat::Shortest(value); }

} // namespace ZentikAds
