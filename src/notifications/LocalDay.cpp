#include "notifications/LocalDay.h"

#include "platform/engine/time/WallClock.h"

LocalDay::LocalTime LocalDay::StartOfDay(TimePoint utc)
{
    return std::chrono::floor<std::chrono::days>(engine::WallClock::ToLocal(utc));
}

LocalDay::TimePoint LocalDay::ToUtc(LocalTime local)
{
    // The offset wanted is the one in force at the answer: guess the answer with the
    // offset at the reading taken as UTC, then use the offset at the guess.
    const TimePoint guess(local.time_since_epoch() - engine::WallClock::LocalOffset(TimePoint(local.time_since_epoch())));
    return TimePoint(local.time_since_epoch() - engine::WallClock::LocalOffset(guess));
}
