/*
 * Turns event names and loosely typed parameters into calls on the analytics service, fetched from
 * the locator for each call. The dictionary form of LogEvent does the most: it ignores an empty
 * title, shortens the rest with CutTitle, converts the values through Convert and sends only if
 * all of them succeed. The other forms and SetCurrentScreen pass their names on uncut.
 */
#include "cloud/FirebaseAnalyticsHelper.h"

#include "core/NumberFormat.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/locator/ServiceLocator.h"

#include <stdexcept>

namespace {

services::AnalyticsService& Analytics() { return services::ServiceLocator<services::AnalyticsService>::Get(); }

// Length in bytes of the UTF-8 character starting at text[at], or 1 for a byte
// that does not start a well-formed one.
std::size_t SequenceLength(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    // Lead bytes 0xC0, 0xC1 and those above 0xF4 never occur in valid UTF-8, so they keep length
    // 1, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // A sequence cut short by the end of the text counts byte by byte, which also keeps the loop
    // below in bounds.
    if (at + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// Integers widen to 64 bits and a float to double; a bool, double or string goes out as text. Null
// throws, which LogEvent catches.
services::ParameterValue Convert(const std::string& name, const BoxedValue& value)
{
    if (std::holds_alternative<std::nullptr_t>(value))
        throw std::invalid_argument("the value of \"" + name + "\" is null");
    if (const auto* f = std::get_if<float>(&value))
        return static_cast<double>(*f);
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return *i;
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return static_cast<std::int64_t>(*i);
    return FirebaseAnalyticsHelper::DefaultText(value);
}

}

std::string FirebaseAnalyticsHelper::CutTitle(const std::string& title, std::size_t units)
{
    std::size_t bytes = 0;
    std::size_t counted = 0;
    while (bytes < title.size()) {
        const std::size_t length = SequenceLength(title, bytes);
        // Characters beyond the 16-bit range take a surrogate pair.
        const std::size_t needed = length == 4 ? 2 : 1;
        // Stops before a character that does not fit whole: with 2 units, a letter followed by a
        // 4-byte character keeps only the letter, since 1 + 2 > 2.
        if (counted + needed > units)
            break;
        counted += needed;
        bytes += length;
    }
    return title.substr(0, bytes);
}

std::string FirebaseAnalyticsHelper::DefaultText(const BoxedValue& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // The bool case must precede the last branch, where to_string would give 1 or 0.
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                return "";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_floating_point_v<T>)
                return NumberFormat::Shortest(v);
            else
                return std::to_string(v);
        },
        value);
}

void FirebaseAnalyticsHelper::LogEvent(const std::string& title, const std::optional<BoxedMap>& dictionary)
{
    if (title.empty())
        return;
    const std::string name = CutTitle(title);
    if (!dictionary) {
        Analytics().LogEvent(name);
        return;
    }
    std::vector<services::Parameter> parameters;
    // One failing value drops the whole event: the error is logged and nothing is sent.
    try {
        parameters.reserve(dictionary->size());
        for (const auto& [key, value] : *dictionary)
            parameters.push_back({key, Convert(key, value)});
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[Firebase] LogEvent: ") + error.what());
        return;
    }
    Analytics().LogEvent(name, parameters);
}

void FirebaseAnalyticsHelper::LogEvent(const std::string& eventName) { Analytics().LogEvent(eventName); }

void FirebaseAnalyticsHelper::LogEvent(const std::string& eventName, const std::string& parameterName, int parameterValue)
{
    Analytics().LogEvent(eventName, parameterName, static_cast<std::int64_t>(parameterValue));
}

void FirebaseAnalyticsHelper::LogEvent(const std::string& eventName, const std::string& parameterName, float parameterValue)
{
    Analytics().LogEvent(eventName, parameterName, static_cast<double>(parameterValue));
}

void FirebaseAnalyticsHelper::SetCurrentScreen(const std::string& screenName)
{
    using services::AnalyticsService;
    // A screen named Menu is sent with the class MenuActivity.
    Analytics().LogEvent(AnalyticsService::screenViewEvent,
        {{AnalyticsService::screenNameParameter, screenName},
            {AnalyticsService::screenClassParameter, screenName + "Activity"}});
}
