#include "platform/engine/PostQueue.h"

namespace engine {

bool PostQueue::Add(Action action)
{
    {
        const std::lock_guard lock(mutex_);
        if (!closed_) {
            actions_.push_back(std::move(action));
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
}

}
