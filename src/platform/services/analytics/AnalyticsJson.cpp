/*
 * Builds JSON text from analytics events through an ordered JSON type, so keys come out in the
 * order they are added. Line and CollectorEvent share the conversion in Value and differ in how
 * they treat bools and nulls. BatchBody then joins finished collector events into a request body
 * by plain text.
 */
#include "platform/services/analytics/AnalyticsJson.h"

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

namespace services {

namespace {

using json = nlohmann::ordered_json;

// The indent of -1 keeps the output on one line, and line breaks inside strings are escaped.
// Without the replace handler, text that is not UTF-8 would make dump throw.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

template <class Number>
json Finite(Number value)
{
    return std::isfinite(value) ? json(value) : json(nullptr);
}

// A value as JSON: null for none and for a number that is not finite. The
// collector takes only strings and numbers, so its form gives a bool as 1 or 0;
// the local log keeps it a bool.
json Value(const ParameterValue& value, bool boolAsNumber)
{
    return std::visit(
        [boolAsNumber](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, bool>)
                return boolAsNumber ? json(v ? 1 : 0) : json(v);
            else if constexpr (std::is_floating_point_v<T>)
                return Finite(v);
            else
                return v;
        },
        value);
}

}

std::string AnalyticsJson::Timestamp(std::chrono::system_clock::time_point time)
{
    // Floor rather than a cast keeps the milliseconds within 0 to 999 before 1970 as well: -0.25 s
    // becomes second -1 plus 750 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time - seconds).count();
    const std::time_t whole = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

std::string AnalyticsJson::Line(const AnalyticsEvent& event)
{
    json params = json::object();
    // A repeated parameter name keeps its first place but takes the last value.
    for (const Parameter& parameter : event.params)
        params[parameter.name] = Value(parameter.value, false);
    json line = json::object();
    line["time"] = Timestamp(event.time);
    line["name"] = event.name;
    line["params"] = std::move(params);
    return Dump(line);
}

std::string AnalyticsJson::CollectorEvent(const AnalyticsEvent& event)
{
    json params = json::object();
    for (const Parameter& parameter : event.params) {
        json value = Value(parameter.value, true);
        if (!value.is_null())
            params[parameter.name] = std::move(value);
    }
    // Each inner pair starts with a string, so the library reads the list as an object, not an
    // array.
    return Dump({{"name", event.name}, {"params", std::move(params)}, {"timestamp_micros", Micros(event.time)}});
}

std::string AnalyticsJson::BatchBody(const std::string& appInstanceId, std::span<const std::string> events)
{
    // The events are JSON already: they are joined as they are, not parsed again.
    std::string list;
    for (const std::string& event : events) {
        if (!list.empty())
            list += ',';
        list += event;
    }
    // The id goes through Dump for its quotes and escaping. No events give an empty list.
    return "{\"app_instance_id\":" + Dump(appInstanceId) + ",\"events\":[" + list + "]}";
}

std::int64_t AnalyticsJson::Micros(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

}
