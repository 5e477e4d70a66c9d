/*
 * Passes log lines from worker threads to the frame thread, or writes them directly after
 * WriteAtOnce. Add posts one action for the first waiting line, and WriteWaiting empties the whole
 * list, so an action that runs late finds nothing to do.
 */
#include "platform/services/analytics/AnalyticsReports.h"

namespace services {

AnalyticsReports::AnalyticsReports(engine::MainThreadDispatcher dispatcher)
    : state_(std::make_shared<State>()), dispatcher_(std::move(dispatcher))
{
}

void AnalyticsReports::Add(engine::LogType type, const std::string& text)
{
    std::unique_lock lock(state_->mutex);
    if (state_->atOnce) {
        lock.unlock();
        engine::Debug::Write(type, text);
        return;
    }
    state_->waiting.push_back({type, text});
    // The action posted for the first waiting line writes this one too.
    if (state_->waiting.size() > 1)
        return;
    lock.unlock();
    if (!dispatcher_.Post([state = state_] { WriteWaiting(*state); }))
        WriteWaiting(*state_);
}

void AnalyticsReports::WriteAtOnce()
{
    {
        const std::lock_guard lock(state_->mutex);
        state_->atOnce = true;
    }
    WriteWaiting(*state_);
}

void AnalyticsReports::WriteWaiting(State& state)
{
    std::vector<engine::LogLine> lines;
    {
        const std::lock_guard lock(state.mutex);
        // Taken under the lock but written outside it, so a log listener may call Add without
        // blocking on the mutex.
        lines.swap(state.waiting);
    }
    for (const engine::LogLine& line : lines)
        engine::Debug::Write(line.type, line.text);
}

}
