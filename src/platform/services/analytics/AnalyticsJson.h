#pragma once

#include "platform/services/analytics/AnalyticsEvent.h"

#include <cstdint>
#include <span>
#include <string>

namespace services {

// The two JSON forms of events: the local log's lines and the collector's batches.
class AnalyticsJson {
public:
    // Most events one batch may hold.
    static constexpr std::size_t maxBatchEvents = 25;

    // One line of the local log, without its line break:
    // {"time":"2026-01-02T03:04:05.678Z","name":...,"params":{...}}, every value as
    // its own JSON type (a non-finite number as null). Text that is not UTF-8 has
    // its bad bytes replaced, so the line is always valid JSON.
    static std::string Line(const AnalyticsEvent& event);

    // One event as the collector takes it, on one line:
    // {"name":...,"params":{...},"timestamp_micros":...}, dated when it was logged so
    // that a batch sent late still says when it happened. The collector takes strings
    // and numbers only: a bool goes out as 1 or 0, and a null (or a non-finite
    // number) leaves its parameter out.
    static std::string CollectorEvent(const AnalyticsEvent& event);

    // The body of one collector request, from events in their collector form:
    // {"app_instance_id":...,"events":[...]}. Callers keep to maxBatchEvents.
    static std::string BatchBody(const std::string& appInstanceId, std::span<const std::string> events);

    // Microseconds since 1970, as timestamp_micros counts them.
    static std::int64_t Micros(std::chrono::system_clock::time_point time);

    // UTC with milliseconds: "2026-01-02T03:04:05.678Z".
    static std::string Timestamp(std::chrono::system_clock::time_point time);
};

}
