#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions handed to the frame thread by other threads. Any thread may add; the
// frame thread takes them all at the start of a frame. Once closed (the engine
// has ended) additions are dropped.
class PostQueue {
public:
    using Action = std::function<void()>;

    // False when the queue is closed and the action was dropped.
    bool Add(Action action);
    // Everything added so far, oldest first; the queue is empty afterwards.
    std::vector<Action> TakeAll();
    // Drops what is waiting and refuses what comes later; the waker is let go.
    void Close();
    // Called, on the adding thread, after each action added: wakes a sleeping frame loop.
    void SetWaker(std::function<void()> waker);
    // Whether actions wait for the frame thread.
    bool Pending();

private:
    std::mutex mutex_;
    std::vector<Action> actions_;
    std::function<void()> waker_;
    bool closed_ = false;
};

}
