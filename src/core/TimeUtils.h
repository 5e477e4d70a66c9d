#pragma once

#include <chrono>
#include <cstdint>

namespace ZentikCore::Extensions {

// Time stamps measured from fixed UTC instants. Each reads the current time
// unless given another instant (tests pass fixed ones).
class TimeUtils {
public:
    using Clock = std::chrono::system_clock;

    static const Clock::time_point Jan1St1970;
    static const Clock::time_point time2018;

    // Whole milliseconds since Jan1St1970, the fraction cut off towards zero.
    static std::int64_t Millis(Clock::time_point now = Clock::now());
    static double Hours(Clock::time_point now = Clock::now());
    static double getCurrentSecondsTime(Clock::time_point now = Clock::now());
    static double getCurrentSecondsTimeFrom2018(Clock::time_point now = Clock::now());
};

}
