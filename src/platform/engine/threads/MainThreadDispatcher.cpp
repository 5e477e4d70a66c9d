/*
 * Hands actions to the shared PostQueue, refusing empty ones before they reach it.
 */
#include "platform/engine/threads/MainThreadDispatcher.h"

#include "platform/engine/threads/PostQueue.h"

namespace engine {

bool MainThreadDispatcher::Post(std::function<void()> action) const
{
    return queue_ && action && queue_->Add(std::move(action));
}

}
