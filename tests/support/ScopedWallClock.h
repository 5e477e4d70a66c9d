#pragma once

#include "platform/engine/time/WallClock.h"

#include <chrono>

// Sets the wall clock for one test and gives the machine's back afterwards.
class ScopedWallClock {
public:
    ScopedWallClock(engine::WallClock::TimePoint now, std::chrono::seconds offset)
    {
        engine::WallClock::SetFixed(now, offset);
    }
    ScopedWallClock(engine::WallClock::NowSource now, engine::WallClock::OffsetSource offset)
    {
        engine::WallClock::Set(std::move(now), std::move(offset));
    }
    ~ScopedWallClock() { engine::WallClock::Reset(); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};
