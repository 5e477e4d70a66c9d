#pragma once

#include "platform/io/Result.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace services {

// The events the collector has not taken yet, oldest first, each in its collector
// form. They can be kept in a file of the data folder, one event a line, written
// whole after every change: what one run could not post goes with the next, and a
// crash loses nothing that was kept. Bounded in events and bytes: past either bound
// the oldest go. One thread at a time.
class PendingEvents {
public:
    struct Event {
        std::int64_t micros = 0;
        std::string json;
    };

    static constexpr std::size_t defaultCapacity = 1000;
    static constexpr std::size_t defaultMaxBytes = 1024 * 1024;

    explicit PendingEvents(std::string path, std::size_t capacity = defaultCapacity,
        std::size_t maxBytes = defaultMaxBytes);

    // Takes the events a run before left in the file, ahead of any added so far.
    // What went wrong, for the log: a file that is not a regular one within the
    // bound is kept aside, lines that are not events are left out. Nothing read
    // when the path is empty.
    std::vector<std::string> Load();
    // Writes every event to the file in place of what it held: done, or what went
    // wrong.
    io::Result<void> Save() const;

    void Add(Event event);
    // Drops the events logged before that time (microseconds since 1970); how many.
    std::size_t DropOlderThan(std::int64_t micros);
    // The oldest events' collector forms, at most count of them.
    std::vector<std::string> Oldest(std::size_t count) const;
    void RemoveOldest(std::size_t count);

    std::size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    // Events dropped for room since the last call.
    std::size_t TakeDroppedForRoom();

private:
    void KeepWithinBounds();

    std::string path_;
    std::size_t capacity_;
    std::size_t maxBytes_;
    std::deque<Event> events_;
    // The file's size once saved: each event and its line break.
    std::size_t bytes_ = 0;
    std::size_t droppedForRoom_ = 0;
};

}
