#pragma once

#include "platform/engine/time/WallClock.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace ZentikCore::Extensions {

// Time stamps measured from fixed UTC instants, and the local clock's text. Each
// reads the engine's wall clock unless given another instant (tests pass fixed ones).
class TimeUtils {
public:
    using Clock = std::chrono::system_clock;

    static const Clock::time_point Jan1St1970;
    static const Clock::time_point time2018;

    // Whole milliseconds since Jan1St1970, the fraction cut off towards zero.
    static std::int64_t Millis(Clock::time_point now = engine::WallClock::Now());
    static double Hours(Clock::time_point now = engine::WallClock::Now());
    static double getCurrentSecondsTime(Clock::time_point now = engine::WallClock::Now());
    static double getCurrentSecondsTimeFrom2018(Clock::time_point now = engine::WallClock::Now());

    // The local clock's reading in 100-nanosecond units since 0001-01-01 00:00.
    static std::int64_t LocalTicks(Clock::time_point now = engine::WallClock::Now());

    // The local time as text, by a date-time pattern: yyyy, yy, MM, M, dd, d, HH, H
    // (24-hour), hh, h (12-hour), mm, m, ss, s, fff and tt (AM or PM); any other
    // character is copied. "hh:mm:ss tt" gives "03:04:05 PM".
    static std::string FormatLocal(const std::string& pattern, Clock::time_point now = engine::WallClock::Now());
    // The pattern of a date and time written out in full: "12/24/2026 3:04:05 PM".
    static constexpr const char* defaultDateTimePattern = "M/d/yyyy h:mm:ss tt";
};

}
