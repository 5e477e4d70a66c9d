#pragma once

#include "platform/services/analytics/AnalyticsEvent.h"
#include "platform/services/analytics/BatchQueue.h"
#include "platform/services/analytics/BatchSender.h"
#include "platform/services/analytics/JsonLinesFile.h"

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
// them to the local log and, when a sender is set, gathers them into batches for
// the collector. Pushing never waits on the disk or the network.
class AnalyticsWriter {
public:
    struct Options {
        std::string logPath;
        std::string appInstanceId;
        BatchSender sender;
        // Called on the worker thread when writing the log starts failing (once,
        // until a write works again).
        std::function<void(const std::string&)> onFailure;
        std::size_t queueCapacity = 1024;
        std::size_t batchCapacity = 40;
    };

    explicit AnalyticsWriter(Options options);
    // Writes what is queued, tries the last batches once and stops the thread.
    ~AnalyticsWriter();
    AnalyticsWriter(const AnalyticsWriter&) = delete;
    AnalyticsWriter& operator=(const AnalyticsWriter&) = delete;

    // False when the queue is full: the event is dropped.
    bool Push(AnalyticsEvent event);
    // Closes the batch being gathered, short as it may be, and posts what is pending.
    void Flush();
    // Where batches go from now on; empty stops batching.
    void SetSender(BatchSender sender);
    // Blocks until everything pushed so far is written (and a requested flush done).
    void WaitIdle();
    // The same for at most that long; false when the worker is still busy then.
    bool WaitIdleFor(std::chrono::milliseconds limit);

    // Batches waiting for the collector (after WaitIdle, for tests).
    std::size_t PendingBatches();

private:
    void Run();
    void Write(const std::vector<AnalyticsEvent>& events, const BatchSender& sender);
    // Called under the lock: nothing queued, nothing being written or sent.
    bool Idle() const;
    void CloseBatch();

    Options options_;
    JsonLinesFile file_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<AnalyticsEvent> queued_;
    bool flushRequested_ = false;
    bool stopping_ = false;
    bool busy_ = false;

    // The worker's own state.
    std::vector<AnalyticsEvent> gathering_;
    BatchQueue batches_;
    bool failing_ = false;

    std::thread thread_;
};

}
