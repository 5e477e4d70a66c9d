/*
 * Reads a remote value's text as a number strictly: the whole text must parse, or a
 * ConfigValueError names the key and quotes the text.
 */
#include "platform/services/backend/ConfigValue.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace services {

namespace {

// Longest part of a value quoted in an error message.
constexpr std::size_t quotedLength = 40;

}

std::string ConfigValue::Quoted() const
{
    // Cuts long text to 40 bytes plus "..." and masks control characters, so a value cannot break
    // up the message or log line.
    std::string shown = text_.size() > quotedLength ? text_.substr(0, quotedLength) + "..." : text_;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ')
            c = '?';
    return "\"" + shown + "\"";
}

double ConfigValue::DoubleValue() const
{
    double value = 0;
    const char* end = text_.data() + text_.size();
    const auto [stop, error] = std::from_chars(text_.data(), end, value);
    // "1e999" is reported as out of range because parsing reached the end; "1e999x" falls through
    // to "not a number".
    if (error == std::errc::result_out_of_range && stop == end)
        throw ConfigValueError("The remote value of " + key_ + " is out of range for a number: " + Quoted());
    // from_chars also accepts "inf" and "nan", hence the isfinite check.
    if (text_.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        throw ConfigValueError("The remote value of " + key_ + " is not a number: " + Quoted());
    return value;
}

std::int64_t ConfigValue::LongValue() const
{
    std::int64_t value = 0;
    const char* end = text_.data() + text_.size();
    const auto [stop, error] = std::from_chars(text_.data(), end, value);
    if (error == std::errc::result_out_of_range && stop == end)
        throw ConfigValueError("The remote value of " + key_ + " is out of range for a 64-bit integer: " + Quoted());
    // "1.0" stops at the point, so stop differs from end and the text is refused.
    if (text_.empty() || error != std::errc() || stop != end)
        throw ConfigValueError("The remote value of " + key_ + " is not an integer: " + Quoted());
    return value;
}

}
