#pragma once

#include "platform/services/backend/Task.h"

#include <chrono>
#include <string>
#include <thread>

// Waits (up to ten seconds) on the test's thread for a task that a worker ends;
// true when it has ended.
template <class T>
bool Ended(const services::Task<T>& task)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    return task.IsCompleted();
}

// The task's outcome as one line: "still running", "cancelled", "faulted: <message>",
// or what finished makes of the task once it ran to its end.
template <class T, class Finished>
std::string TaskOutcome(const services::Task<T>& task, Finished finished)
{
    if (!Ended(task))
        return "still running";
    if (task.IsCanceled())
        return "cancelled";
    if (task.IsFaulted())
        return "faulted: " + task.ExceptionMessage();
    return finished(task);
}
