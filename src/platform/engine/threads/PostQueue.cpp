#include "platform/engine/threads/PostQueue.h"

namespace engine {

bool PostQueue::Add(Action action)
{
    {
        const std::lock_guard lock(mutex_);
        if (!closed_) {
            actions_.push_back(std::move(action));
            // Under the lock: once Close has returned, no waker runs any more, so it
            // may speak to a backend that ends with the engine.
            if (waker_)
                waker_();
            return true;
        }
    }
    // Dropped outside the lock: what the action holds may take time to release.
    return false;
}

std::vector<PostQueue::Action> PostQueue::TakeAll()
{
    std::vector<Action> taken;
    const std::lock_guard lock(mutex_);
    taken.swap(actions_);
    return taken;
}

void PostQueue::Close()
{
    std::vector<Action> dropped;
    const std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(actions_);
    waker_ = nullptr;
}

void PostQueue::SetWaker(std::function<void()> waker)
{
    const std::lock_guard lock(mutex_);
    if (!closed_)
        waker_ = std::move(waker);
}

bool PostQueue::Pending()
{
    const std::lock_guard lock(mutex_);
    return !actions_.empty();
}

}
