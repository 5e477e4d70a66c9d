#pragma once

#include "platform/services/analytics/Parameter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace services {

// The backend's analytics: events posted by name, fire-and-forget. Calls never
// throw and never wait on disk or network.
class AnalyticsService {
public:
    // The standard screen-view event and its two parameters.
    inline static const std::string screenViewEvent = "screen_view";
    inline static const std::string screenNameParameter = "screen_name";
    inline static const std::string screenClassParameter = "screen_class";

    virtual ~AnalyticsService() = default;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    // The one-value forms take exact types: a plain int would fit both.
    virtual void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, double value) = 0;

    // On a desktop: JSON lines in "analytics.jsonl" in the data folder.
    static std::shared_ptr<AnalyticsService> CreateDesktop();
};

}
