#pragma once

#include "platform/services/analytics/AnalyticsEvent.h"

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

    // The body of one collector request:
    // {"app_instance_id":...,"events":[{"name":...,"params":{...}}]}. The collector
    // takes strings and numbers only: a bool goes out as 1 or 0, and a null (or a
    // non-finite number) leaves its parameter out. Callers keep to maxBatchEvents.
    static std::string BatchBody(const std::string& appInstanceId, std::span<const AnalyticsEvent> events);

    // UTC with milliseconds: "2026-01-02T03:04:05.678Z".
    static std::string Timestamp(std::chrono::system_clock::time_point time);
};

}
