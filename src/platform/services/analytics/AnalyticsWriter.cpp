/*
 * Moves analytics events from callers to a single worker thread. Push, Flush and SetSender change
 * shared state under mutex_ and return; Run swaps the queued events out, drops the lock, then does
 * the file and sender work on its own copy. busy_ covers that unlocked stretch, so the waiting
 * calls can tell an emptied queue from finished work.
 */
#include "platform/services/analytics/AnalyticsWriter.h"

#include "platform/services/analytics/AnalyticsJson.h"

namespace services {

// thread_ is declared last in the class, so every member Run touches is built before the thread
// starts.
AnalyticsWriter::AnalyticsWriter(Options options)
    : options_(std::move(options)), file_(options_.logPath), batches_(options_.batchCapacity),
      thread_([this] { Run(); })
{
}

AnalyticsWriter::~AnalyticsWriter()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool AnalyticsWriter::Push(AnalyticsEvent event)
{
    {
        const std::lock_guard lock(mutex_);
        // The limit counts events not yet taken by the worker; those it has swapped out no longer
        // use up room.
        if (queued_.size() >= options_.queueCapacity)
            return false;
        queued_.push_back(std::move(event));
    }
    wake_.notify_one();
    return true;
}

void AnalyticsWriter::Flush()
{
    {
        const std::lock_guard lock(mutex_);
        flushRequested_ = true;
    }
    wake_.notify_one();
}

void AnalyticsWriter::SetSender(BatchSender sender)
{
    const std::lock_guard lock(mutex_);
    options_.sender = std::move(sender);
}

bool AnalyticsWriter::Idle() const { return queued_.empty() && !flushRequested_ && !busy_; }

void AnalyticsWriter::WaitIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return Idle(); });
}

bool AnalyticsWriter::WaitIdleFor(std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return Idle(); });
}

std::size_t AnalyticsWriter::PendingBatches()
{
    std::unique_lock lock(mutex_);
    // The worker touches batches_ only while busy_ is set, so reading its size when idle and under
    // the lock cannot race with it.
    idle_.wait(lock, [this] { return Idle(); });
    return batches_.size();
}

void AnalyticsWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || flushRequested_ || !queued_.empty(); });
        std::vector<AnalyticsEvent> events;
        events.swap(queued_);
        // Stopping counts as a flush, so a last batch that never filled is still tried.
        const bool flush = flushRequested_ || stopping_;
        const bool stop = stopping_;
        // Copied under the lock, because SetSender may replace the original while this pass is
        // sending.
        const BatchSender sender = options_.sender;
        busy_ = true;
        lock.unlock();

        Write(events, sender);
        if (flush && sender) {
            CloseBatch();
            batches_.SendPending(sender);
        }

        lock.lock();
        busy_ = false;
        if (flush)
            flushRequested_ = false;
        if (queued_.empty() && !flushRequested_)
            idle_.notify_all();
        // An event pushed during the final pass keeps the loop going for another one, so it is
        // written before the thread ends.
        if (stop && queued_.empty())
            return;
    }
}

void AnalyticsWriter::Write(const std::vector<AnalyticsEvent>& events, const BatchSender& sender)
{
    for (const AnalyticsEvent& event : events) {
        const std::string error = file_.Append(AnalyticsJson::Line(event));
        // Only the change from working to failing is reported: fail, fail, success, fail gives two
        // calls.
        if (!error.empty() && !failing_ && options_.onFailure)
            options_.onFailure(error);
        failing_ = !error.empty();

        if (!sender)
            continue;
        gathering_.push_back(event);
        if (gathering_.size() == AnalyticsJson::maxBatchEvents) {
            CloseBatch();
            batches_.SendPending(sender);
        }
    }
}

void AnalyticsWriter::CloseBatch()
{
    if (gathering_.empty())
        return;
    batches_.Push(AnalyticsJson::BatchBody(options_.appInstanceId, gathering_));
    gathering_.clear();
}

}
