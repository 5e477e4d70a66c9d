/*
 * Keeps one remote value as text and converts it only when read, so a bad value fails at the read
 * that needs it. Construction leaves either the text or a reason in unreadable_. The number
 * readers take their text from StringValue, which throws if there is a reason, and then require
 * std::from_chars to consume all of it.
 */
#include "platform/services/backend/ConfigValue.h"

#include "platform/io/OutsideText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace services {

namespace {

// Longest part of a value quoted in an error message, in characters.
constexpr std::size_t quotedLength = 40;

}

ConfigValue::ConfigValue(std::string key, std::string text, Kind kind)
    : ConfigValue(std::move(key), std::string(), kind, std::nullopt)
{
    // A text of exactly maxTextBytes is kept; for a longer one text_ stays empty and only the
    // reason is stored.
    if (text.size() > maxTextBytes)
        unreadable_ = "is longer than " + std::to_string(maxTextBytes) + " bytes";
    else
        text_ = std::move(text);
}

ConfigValue::ConfigValue(std::string key, std::string text, Kind kind, std::optional<std::string> unreadable)
    : key_(std::move(key)), text_(std::move(text)), kind_(kind), unreadable_(std::move(unreadable))
{
}

ConfigValue ConfigValue::Unreadable(std::string key, std::string why)
{
    return ConfigValue(std::move(key), std::string(), Kind::Other, std::move(why));
}

void ConfigValue::Fail(const std::string& why) const
{
    throw ConfigValueError("The remote value of " + io::OutsideText::Escape(key_) + " " + why);
}

std::string ConfigValue::Quoted() const { return "\"" + io::OutsideText::Escape(text_, quotedLength) + "\""; }

const std::string& ConfigValue::StringValue() const
{
    if (unreadable_)
        Fail(*unreadable_ + ".");
    return text_;
}

double ConfigValue::DoubleValue() const
{
    const std::string& text = StringValue();
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must have matched: "1e999" is out of range, while "1e999x" stops early and is
    // reported as not a number.
    if (error == std::errc::result_out_of_range && stop == end)
        Fail("is out of range for a number: " + Quoted());
    // from_chars accepts "inf" and "nan", so the isfinite check is what refuses them.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        Fail("is not a number: " + Quoted());
    return value;
}

std::int64_t ConfigValue::LongValue() const
{
    const std::string& text = StringValue();
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range && stop == end)
        Fail("is out of range for a 64-bit integer: " + Quoted());
    // "1.0" parses as 1 and stops at the dot, so stop differs from end and the value is refused
    // rather than cut short.
    if (text.empty() || error != std::errc() || stop != end)
        Fail("is not an integer: " + Quoted());
    return value;
}

}
