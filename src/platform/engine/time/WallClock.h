#pragma once

#include <chrono>
#include <functional>

namespace engine {

// The calendar clock: what time it is in UTC and how far the local clock is from
// it. Everything that reads "now" as a date reads it here (frame timing uses the
// backend's monotonic clock instead). Any thread may read it. Tests replace it
// with a fixed instant or a function, and the local offset likewise, so that dates
// and daylight-saving changes do not depend on the machine's zone.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using NowSource = std::function<TimePoint()>;
    using OffsetSource = std::function<std::chrono::seconds(TimePoint utc)>;

    static TimePoint Now();
    // Local time minus UTC at that instant, daylight saving included.
    static std::chrono::seconds LocalOffset(TimePoint utc);
    // The local clock's reading at that instant.
    static std::chrono::local_time<TimePoint::duration> ToLocal(TimePoint utc);

    // Replaces the machine's clock; an empty source keeps the machine's for that half.
    static void Set(NowSource now, OffsetSource offset);
    static void SetFixed(TimePoint now, std::chrono::seconds offset);
    // Back to the machine's clock and zone.
    static void Reset();

    // The machine's own offset at that instant (its time zone rules).
    static std::chrono::seconds MachineOffset(TimePoint utc);
};

}
