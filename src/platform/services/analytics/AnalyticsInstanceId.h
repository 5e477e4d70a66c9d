#pragma once

#include <string>

namespace services {

// The id the collector knows this installation by: 32 lowercase hex digits made at
// random on the first run and kept in the preferences. Frame thread only.
class AnalyticsInstanceId {
public:
    inline static const std::string preferenceKey = "analyticsInstanceId";

    // The kept id; a new one (kept at once) when there is none or the kept one is
    // not 32 hex digits, the latter with a warning.
    static std::string Get();
    static bool IsValid(const std::string& id);
    static std::string MakeRandom();
};

}
