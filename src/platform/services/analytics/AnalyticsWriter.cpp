/*
 * Runs one worker thread that logs queued events to a file and posts them in batches to a
 * collector. Push, Flush and SetSender only change state under the mutex and wake the worker; Run
 * takes that state, releases the lock and does the disk and network work. Each event goes to the
 * log first and then to the pending list, which it leaves when delivered, too old or crowded out.
 * The worker alone touches the file and the pending list.
 */
#include "platform/services/analytics/AnalyticsWriter.h"

#include "platform/engine/time/WallClock.h"
#include "platform/services/analytics/AnalyticsJson.h"

namespace services {

// The thread starts in this list and uses the other members at once, so they must be initialised
// before it.
AnalyticsWriter::AnalyticsWriter(Options options)
    : options_(std::move(options)), file_(options_.logPath), pending_(options_.pendingPath, options_.pendingCapacity),
      thread_([this] { Run(); })
{
}

// Blocks until the worker has written what is queued and, given a sender, tried to post everything
// pending.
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
        // Counts only events the worker has not taken yet; when full, the new event is refused and
        // the queued ones stay.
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
    {
        const std::lock_guard lock(mutex_);
        options_.sender = std::move(sender);
    }
    wake_.notify_one();
}

bool AnalyticsWriter::Idle() const
{
    // Needs the mutex held. Leftovers from an earlier run count as work only with a sender, or the
    // worker would spin with nobody to post to.
    return queued_.empty() && !flushRequested_ && !busy_ && !(leftoversDue_ && options_.sender);
}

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

std::size_t AnalyticsWriter::PendingCount() const
{
    const std::lock_guard lock(mutex_);
    // A copy the worker refreshes after each round, since the list itself changes outside the
    // lock.
    return pendingCount_;
}

void AnalyticsWriter::Run()
{
    for (const std::string& problem : pending_.Load())
        Report(engine::LogType::Warning, problem);
    std::unique_lock lock(mutex_);
    leftoversDue_ = !pending_.empty();
    pendingCount_ = pending_.size();
    busy_ = false;
    for (;;) {
        if (Idle())
            idle_.notify_all();
        wake_.wait(lock, [this] { return stopping_ || !Idle(); });
        std::vector<AnalyticsEvent> events;
        events.swap(queued_);
        const BatchSender sender = options_.sender;
        // The flag is taken now, not cleared after the post: a flush asked for
        // while this one posts is done in the next round.
        const bool flush = flushRequested_ || stopping_ || (leftoversDue_ && sender);
        flushRequested_ = false;
        if (sender)
            leftoversDue_ = false;
        const bool stop = stopping_;
        busy_ = true;
        lock.unlock();

        // Saving to disk begins with the first sender and stays on. Events gathered in memory
        // before then are saved in that round, even if no new ones came.
        const bool startsKeeping = sender && !keeping_;
        keeping_ = keeping_ || sender;
        Write(events);
        if (startsKeeping || !events.empty())
            SavePending();
        // A flush posts everything, otherwise only full batches go. After a failure the next
        // unforced try waits for 25 more events, so a dead connection is not tried for each event.
        if (sender && flush)
            Post(sender, Batches::All);
        else if (sender && pending_.size() >= AnalyticsJson::maxBatchEvents &&
            (!lastPostFailed_ || addedSinceFailure_ >= AnalyticsJson::maxBatchEvents))
            Post(sender, Batches::FullOnly);

        lock.lock();
        busy_ = false;
        pendingCount_ = pending_.size();
        // Events pushed during the last post get another round before the thread ends.
        if (stop && queued_.empty())
            return;
    }
}

void AnalyticsWriter::Write(const std::vector<AnalyticsEvent>& events)
{
    for (const AnalyticsEvent& event : events) {
        const JsonLinesFile::Outcome outcome = file_.Append(AnalyticsJson::Line(event));
        if (!outcome.keptAside.empty())
            Report(engine::LogType::Warning, outcome.keptAside);
        // Only the first of a row of failures is reported; a success rearms the report.
        if (!outcome.written && !logFailing_)
            Report(engine::LogType::Error, outcome.written.ErrorText());
        logFailing_ = !outcome.written;

        pending_.Add({AnalyticsJson::Micros(event.time), AnalyticsJson::CollectorEvent(event)});
        ++addedSinceFailure_;
    }
    if (pending_.TakeDroppedForRoom() > 0 && !roomReported_) {
        roomReported_ = true;
        Report(engine::LogType::Warning,
            "more events wait for the collector than are kept (" + std::to_string(options_.pendingCapacity) +
                "): the oldest are dropped");
    }
}

void AnalyticsWriter::Post(const BatchSender& sender, Batches which)
{
    const auto oldest = engine::WallClock::Now() - maxEventAge;
    if (const std::size_t old = pending_.DropOlderThan(AnalyticsJson::Micros(oldest)); old > 0) {
        Report(engine::LogType::Warning,
            std::to_string(old) + (old == 1 ? " event" : " events") + " older than " + std::to_string(maxEventAge.count()) +
                " hours dropped: the collector refuses them");
        SavePending();
    }
    // With 60 events waiting, All sends 25, 25 and 10, while FullOnly sends two batches and leaves
    // 10.
    while (!pending_.empty() && (which == Batches::All || pending_.size() >= AnalyticsJson::maxBatchEvents)) {
        const std::vector<std::string> batch = pending_.Oldest(AnalyticsJson::maxBatchEvents);
        bool delivered = false;
        // An exception leaving the thread would end the program, so a throwing sender counts as a
        // failed post.
        try {
            delivered = sender(AnalyticsJson::BatchBody(options_.appInstanceId, batch));
        } catch (...) {
            delivered = false;
        }
        lastPostFailed_ = !delivered;
        addedSinceFailure_ = 0;
        if (!delivered)
            return;
        // Removed only after delivery, so a failed batch stays first in line. Saving after each
        // batch keeps delivered events from being loaded and sent again.
        pending_.RemoveOldest(batch.size());
        roomReported_ = false;
        SavePending();
    }
}

void AnalyticsWriter::SavePending()
{
    if (!keeping_)
        return;
    const io::Result<void> saved = pending_.Save();
    if (!saved && !saveFailing_)
        Report(engine::LogType::Error, saved.ErrorText());
    saveFailing_ = !saved;
}

void AnalyticsWriter::Report(engine::LogType type, const std::string& text) const
{
    if (options_.report)
        options_.report(type, text);
}

}
