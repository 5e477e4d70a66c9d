#pragma once

#include "platform/engine/system/Debug.h"
#include "platform/services/analytics/AnalyticsEvent.h"
#include "platform/services/analytics/BatchSender.h"
#include "platform/services/analytics/JsonLinesFile.h"
#include "platform/services/analytics/PendingEvents.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services {

// The analytics worker: one thread that takes events from a bounded queue, appends
// them to the local log and keeps them for the collector until a batch holding them
// went through. Posting starts once a sender is set: a full batch goes at once, a
// short one on a flush, and events a run before left go as soon as there is a
// sender. Pushing never waits on the disk or the network.
class AnalyticsWriter {
public:
    // Oldest event the collector takes.
    static constexpr std::chrono::hours maxEventAge{72};

    struct Options {
        std::string logPath;
        // Where the events not yet posted are kept between runs; empty = memory only.
        std::string pendingPath;
        std::string appInstanceId;
        BatchSender sender;
        // Hears what goes wrong, as log lines without a tag; on the worker thread.
        // Each fault of the log or the pending file once, until it works again.
        std::function<void(engine::LogType, const std::string&)> report;
        std::size_t queueCapacity = 1024;
        std::size_t pendingCapacity = PendingEvents::defaultCapacity;
    };

    explicit AnalyticsWriter(Options options);
    // Writes what is queued, tries the last posts once and stops the thread.
    ~AnalyticsWriter();
    AnalyticsWriter(const AnalyticsWriter&) = delete;
    AnalyticsWriter& operator=(const AnalyticsWriter&) = delete;

    // False when the queue is full: the event is dropped.
    bool Push(AnalyticsEvent event);
    // Posts every event kept, short batch and all. A flush asked for while a post
    // is on its way is done after it.
    void Flush();
    // Where batches go from now on; empty stops posting (events are still kept).
    void SetSender(BatchSender sender);
    // Blocks until everything pushed so far is written (and a requested flush done).
    void WaitIdle();
    // The same for at most that long; false when the worker is still busy then.
    bool WaitIdleFor(std::chrono::milliseconds limit);

    // Events kept for the collector, as of the last time the worker was idle.
    std::size_t PendingCount() const;

private:
    void Run();
    // Called under the lock: nothing queued, nothing being written or sent.
    bool Idle() const;
    void Write(const std::vector<AnalyticsEvent>& events);
    enum class Batches { FullOnly, All };
    void Post(const BatchSender& sender, Batches which);
    void SavePending();
    void Report(engine::LogType type, const std::string& text) const;

    Options options_;
    JsonLinesFile file_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<AnalyticsEvent> queued_;
    bool flushRequested_ = false;
    // Events a run before left wait for a sender to take them.
    bool leftoversDue_ = false;
    bool stopping_ = false;
    // Busy from the start: the worker first reads what a run before left.
    bool busy_ = true;
    std::size_t pendingCount_ = 0;

    // The worker's own state.
    PendingEvents pending_;
    // Whether the pending events are kept on disk: from the first sender on, so a
    // run with no collector leaves the file alone.
    bool keeping_ = false;
    // After a post failed, full batches wait for another batch's worth of new
    // events (or a flush) before the next try.
    bool lastPostFailed_ = false;
    std::size_t addedSinceFailure_ = 0;
    bool logFailing_ = false;
    bool saveFailing_ = false;
    bool roomReported_ = false;

    std::thread thread_;
};

}
