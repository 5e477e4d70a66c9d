/*
 * Checks the clock the engine reads in place of the system's. Both its halves, the instant and the
 * offset from UTC, come from the machine until a test sets them; ScopedWallClock does so for one
 * scope, SetFixed until Reset. The last test swaps the clock while other threads read it.
 */
#include "platform/engine/time/WallClock.h"

#include "support/ScopedWallClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace std::chrono;
using engine::WallClock;

namespace {

const WallClock::TimePoint christmasNoon = sys_days{year{2026} / December / 25} + hours(12);

TEST(WallClockTest, ReadsTheMachineClockUnlessSet)
{
    // The machine clock moves on, so its reading is bracketed between two of the test's own
    // instead of compared for equality.
    const auto before = system_clock::now();
    const auto now = WallClock::Now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, system_clock::now());
    EXPECT_EQ(WallClock::LocalOffset(now), WallClock::MachineOffset(now));
    {
        const ScopedWallClock clock(christmasNoon, hours(-5));
        EXPECT_EQ(WallClock::Now(), christmasNoon);
        EXPECT_EQ(WallClock::LocalOffset(WallClock::Now()), hours(-5));
        // 12:00 UTC at five hours behind is 07:00 local time.
        EXPECT_EQ(WallClock::ToLocal(christmasNoon).time_since_epoch(), christmasNoon.time_since_epoch() - hours(5));
    }
    EXPECT_NE(WallClock::Now(), christmasNoon);
}

TEST(WallClockTest, AnEmptySourceKeepsTheMachinesHalf)
{
    const ScopedWallClock clock(WallClock::NowSource{}, [](WallClock::TimePoint) { return hours(3); });
    const auto before = system_clock::now();
    const auto now = WallClock::Now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, system_clock::now());
    EXPECT_EQ(WallClock::LocalOffset(christmasNoon), hours(3));
}

// Workers read the clock while the frame thread replaces it.
TEST(WallClockThreads, ReadersOnOtherThreadsSeeTheSetClockOrTheMachines)
{
    std::atomic<bool> stop{false};
    std::atomic<int> strange{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!stop) {
                const auto now = WallClock::Now();
                // The fixed instant or the machine's, never anything in between.
                if (now != christmasNoon && now > system_clock::now())
                    ++strange;
                // The clock may be swapped between the two reads, so either offset is accepted,
                // whichever instant was read before it.
                const auto offset = WallClock::LocalOffset(now);
                if (offset != hours(1) && offset != WallClock::MachineOffset(now))
                    ++strange;
            }
        });
    for (int i = 0; i < 200; ++i) {
        WallClock::SetFixed(christmasNoon, hours(1));
        WallClock::Reset();
    }
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(strange, 0);
}

}
