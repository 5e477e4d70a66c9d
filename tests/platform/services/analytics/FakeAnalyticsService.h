/*
 * Each LogEvent overload appends one entry to the public calls list and does nothing else, so a
 * test can check the order of events as well as the overload that the caller's argument types
 * selected.
 */
#pragma once

#include "platform/services/analytics/AnalyticsService.h"

#include <string>
#include <vector>

// An analytics service that records each call: which form was used, the event
// name and its parameters.
class FakeAnalyticsService : public services::AnalyticsService {
public:
    // Tells apart calls that would otherwise look alike, such as an integer call and a list
    // holding that one integer.
    enum class Form { Bare, List, Integer, Double };

    struct Call {
        Form form;
        std::string name;
        std::vector<services::Parameter> parameters;
    };

    std::vector<Call> calls;

    void LogEvent(const std::string& name) override { calls.push_back({Form::Bare, name, {}}); }
    void LogEvent(const std::string& name, const std::vector<services::Parameter>& parameters) override
    {
        calls.push_back({Form::List, name, parameters});
    }
    void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) override
    {
        calls.push_back({Form::Integer, name, {{parameterName, value}}});
    }
    void LogEvent(const std::string& name, const std::string& parameterName, double value) override
    {
        calls.push_back({Form::Double, name, {{parameterName, value}}});
    }
};
