#pragma once

#include "platform/services/backend/Task.h"

#include <chrono>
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
