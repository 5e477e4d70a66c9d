#pragma once

#include "platform/services/analytics/Parameter.h"

#include <chrono>
#include <string>
#include <vector>

namespace services {

// An event as it was posted: when, its name and its parameters in order.
struct AnalyticsEvent {
    std::chrono::system_clock::time_point time;
    std::string name;
    std::vector<Parameter> params;
};

}
