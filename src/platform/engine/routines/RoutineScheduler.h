#pragma once

#include "platform/engine/objects/Ref.h"
#include "platform/engine/routines/Routine.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Component;

// Runs the routines started on components. A routine ends when it returns, when it
// is stopped, or when its host is destroyed or its object deactivated.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    Coroutine Start(Component* host, Routine routine);
    void Stop(Coroutine routine);
    void StopAll(const Component* host);
    void StopAllOn(const GameObject* object);

    // Resumes the routines whose waits are over; end-of-frame waits only when asked.
    void Resume(double gameTime, double realTime, bool endOfFrame);
    void Sweep();
    std::size_t count() const { return entries_.size(); }
    // The real time at which the earliest wait ends: now for a routine that waits for
    // the next frame, the frame's end or a condition (checked every frame), a game-time
    // wait through the time scale (never while the clock stands still), never with no
    // routine.
    double NextWakeTime(double gameTime, float timeScale, double realTime) const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Component> host;
        const Component* hostAddress;
        Routine::Handle handle;
        bool stopped = false;
    };
    // Runs a routine until its next wait; false when it has finished or failed.
    bool Step(Entry& entry);
    void MarkStopped(Entry& entry);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool dirty_ = false;
};

}
