#pragma once

#include "platform/services/backend/RealtimeDatabaseService.h"
#include "platform/services/backend/TaskCompletionSource.h"

#include <deque>
#include <mutex>
#include <string>

// A realtime database whose reads wait until the test answers them, from any thread.
class FakeRealtimeDatabase : public services::RealtimeDatabaseService {
public:
    void Configure(services::RealtimeDatabaseSettings) override {}

    services::Task<std::string> GetValueAsync(const std::string&) override
    {
        const std::lock_guard lock(mutex_);
        waiting_.emplace_back();
        return waiting_.back().task();
    }

    // Ends the oldest waiting read with this JSON text; false when none waits.
    bool Answer(const std::string& json)
    {
        services::TaskCompletionSource<std::string> read;
        {
            const std::lock_guard lock(mutex_);
            if (waiting_.empty())
                return false;
            read = waiting_.front();
            waiting_.pop_front();
        }
        read.TrySetResult(json);
        return true;
    }

private:
    std::mutex mutex_;
    std::deque<services::TaskCompletionSource<std::string>> waiting_;
};
