#pragma once

#include <chrono>

// Moments on the local calendar: the reminders are set for times of day on the
// player's clock, whatever daylight saving does in between.
class LocalDay {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using LocalTime = std::chrono::local_time<TimePoint::duration>;

    // The local midnight that began the day of that instant.
    static LocalTime StartOfDay(TimePoint utc);
    // The instant at which the local clock (engine::WallClock's offset) reads that time.
    static TimePoint ToUtc(LocalTime local);
};
