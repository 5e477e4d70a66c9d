/*
 * Answers date questions from replaceable sources, falling back to the machine's clock and zone
 * for each source that is empty. Both sources sit in one shared object that Set swaps whole and
 * Reset drops.
 */
#include "platform/engine/time/WallClock.h"

#include <ctime>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Sources {
    WallClock::NowSource now;
    WallClock::OffsetSource offset;
};

// The one clock of the process, shared with worker threads: readers copy the
// sources under the lock and call them outside it.
std::mutex sourcesMutex;
std::shared_ptr<const Sources> sources;

// The returned copy keeps the sources alive while a caller runs them, even if Set or Reset
// replaces them meanwhile.
std::shared_ptr<const Sources> CurrentSources()
{
    const std::lock_guard lock(sourcesMutex);
    return sources;
}

}

WallClock::TimePoint WallClock::Now()
{
    const auto current = CurrentSources();
    return current && current->now ? current->now() : std::chrono::system_clock::now();
}

std::chrono::seconds WallClock::LocalOffset(TimePoint utc)
{
    const auto current = CurrentSources();
    return current && current->offset ? current->offset(utc) : MachineOffset(utc);
}

std::chrono::local_time<WallClock::TimePoint::duration> WallClock::ToLocal(TimePoint utc)
{
    // With an offset of 7200 s, 12:00 UTC reads as 14:00 local.
    return std::chrono::local_time<TimePoint::duration>(utc.time_since_epoch() + LocalOffset(utc));
}

void WallClock::Set(NowSource now, OffsetSource offset)
{
    auto replaced = std::make_shared<const Sources>(Sources{std::move(now), std::move(offset)});
    const std::lock_guard lock(sourcesMutex);
    sources = std::move(replaced);
}

void WallClock::SetFixed(TimePoint now, std::chrono::seconds offset)
{
    Set([now] { return now; }, [offset](TimePoint) { return offset; });
}

void WallClock::Reset()
{
    const std::lock_guard lock(sourcesMutex);
    sources.reset();
}

std::chrono::seconds WallClock::MachineOffset(TimePoint utc)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    // An instant that cannot be converted is treated as having no offset, so local time equals
    // UTC.
    if (!localtime_r(&seconds, &local))
        return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

}
