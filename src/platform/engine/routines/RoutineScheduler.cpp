/*
 * Keeps a list of root routines and steps each one when the wait of its innermost awaited routine
 * is over. Start runs a routine to its first wait before listing it, and Resume later continues
 * the listed ones. Stopping only marks an entry; Sweep destroys the marked coroutine frames, so
 * the list and a running routine stay intact in the meantime.
 */
#include "platform/engine/routines/RoutineScheduler.h"

#include "platform/engine/objects/Component.h"
#include "platform/engine/system/Debug.h"

#include <algorithm>

namespace engine {

// WaitUntil fills this slot and the awaiter's suspend swaps it out at once, leaving it empty for
// the next wait.
std::function<bool()>& detail::PendingCondition()
{
    static std::function<bool()> pending; // routines run on the frame thread only
    return pending;
}

// Follows the chain of awaited routines to the innermost one, which holds the actual wait and is
// the one to resume.
static Routine::Handle Leaf(Routine::Handle h)
{
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

RoutineScheduler::~RoutineScheduler()
{
    // Only roots are listed; an awaited child is destroyed by the Routine object that owns it.
    for (auto& e : entries_)
        e.handle.destroy();
}

Coroutine RoutineScheduler::Start(Component* host, Routine routine)
{
    if (!routine.valid() || !host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object is inactive!");
        return {};
    }
    Entry entry{nextId_++, Ref<Component>(host), host, routine.Release()};
    const Coroutine id{entry.id};
    // A routine that finishes or fails before its first wait is never listed. Its id is still
    // returned, but stopping it matches nothing.
    if (!Step(entry)) {
        entry.handle.destroy();
        return id;
    }
    entries_.push_back(std::move(entry));
    return id;
}

bool RoutineScheduler::Step(Entry& entry)
{
    // When the leaf finishes, control passes straight to its parent within this same call. An
    // exception in a child is rethrown in the parent that awaits it, so one nobody catches ends up
    // in the root's promise, the only one checked here.
    Leaf(entry.handle).resume();
    auto& root = entry.handle.promise();
    if (root.error) {
        try {
            std::rethrow_exception(root.error);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("Unknown exception in a routine");
        }
        return false;
    }
    return !root.done;
}

void RoutineScheduler::Stop(Coroutine routine)
{
    for (auto& e : entries_)
        if (e.id == routine.id)
            MarkStopped(e);
}

void RoutineScheduler::StopAll(const Component* host)
{
    // Compares the stored address, so the host itself need not be read.
    for (auto& e : entries_)
        if (e.hostAddress == host)
            MarkStopped(e);
}

void RoutineScheduler::StopAllOn(const GameObject* object)
{
    for (auto& e : entries_) {
        const Component* host = e.host.Get();
        // Entries whose host is already gone are stopped as well, whichever object was asked for.
        if (!host || host->gameObject() == object)
            MarkStopped(e);
    }
}

void RoutineScheduler::Resume(double gameTime, double realTime, bool endOfFrame)
{
    // Routines started meanwhile already ran up to their first wait.
    const std::size_t count = entries_.size();
    // Goes by index up to the initial count, since a step can append entries and move the vector's
    // storage.
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped)
            continue;
        // A host destroyed since the last pass ends its routine without another step.
        if (!entries_[i].host) {
            MarkStopped(entries_[i]);
            continue;
        }
        const RoutineWait& wait = Leaf(entries_[i].handle).promise().wait;
        bool ready = false;
        switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: ready = !endOfFrame; break;
        case RoutineWait::Kind::GameSeconds: ready = !endOfFrame && gameTime >= wait.until; break;
        case RoutineWait::Kind::RealSeconds: ready = !endOfFrame && realTime >= wait.until; break;
        case RoutineWait::Kind::EndOfFrame: ready = endOfFrame; break;
        case RoutineWait::Kind::Condition:
            if (!endOfFrame) {
                try {
                    // An exception from the condition ends only this routine; the others still get
                    // their turn.
                    ready = wait.condition && wait.condition();
                } catch (const std::exception& e) {
                    Debug::LogException(e);
                    MarkStopped(entries_[i]);
                    continue;
                }
            }
            break;
        case RoutineWait::Kind::Child: break;
        }
        if (!ready)
            continue;
        // Resuming may start routines and grow the list: step a copy of the entry.
        Entry entry = entries_[i];
        // The copy shares the coroutine handle with the listed entry, so the mark goes on the
        // listed one, where Sweep will find it.
        if (!Step(entry))
            MarkStopped(entries_[i]);
    }
    Sweep();
}

double RoutineScheduler::NextWakeTime(double gameTime, float timeScale, double realTime) const
{
    double earliest = std::numeric_limits<double>::infinity();
    for (const Entry& entry : entries_) {
        if (entry.stopped || !entry.host)
            continue;
        const RoutineWait& wait = Leaf(entry.handle).promise().wait;
        switch (wait.kind) {
        case RoutineWait::Kind::GameSeconds:
            // Converts the remaining game time to real time: 2 seconds left at a time scale of 0.5
            // end 4 real seconds from now. An overdue wait counts as zero.
            if (timeScale > 0)
                earliest = std::min(earliest, realTime + std::max(0.0, wait.until - gameTime) / timeScale);
            break;
        case RoutineWait::Kind::RealSeconds: earliest = std::min(earliest, wait.until); break;
        case RoutineWait::Kind::Child: break; // the leaf is the one that waits
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::EndOfFrame:
        case RoutineWait::Kind::Condition: return realTime;
        }
    }
    return earliest;
}

void RoutineScheduler::MarkStopped(Entry& entry)
{
    // A routine may stop itself while it runs: its frame is released in Sweep.
    entry.stopped = true;
    dirty_ = true;
}

void RoutineScheduler::Sweep()
{
    if (!dirty_)
        return;
    // The predicate is applied exactly once to each entry, so destroying the frame inside it
    // happens once.
    std::erase_if(entries_, [](const Entry& e) {
        if (e.stopped)
            e.handle.destroy();
        return e.stopped;
    });
    dirty_ = false;
}

}
