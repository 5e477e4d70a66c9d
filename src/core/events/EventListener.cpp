#include "core/events/EventListener.h"

#include <stdexcept>

namespace {

int NextListenerId()
{
    static int next = 0;
    return ++next;
}

}

EventListener::EventListener(Callback callback) : id_(NextListenerId()), callback_(std::move(callback)) {}

EventListener::EventListener(engine::Component* owner, Callback callback)
    : id_(NextListenerId()), callback_(std::move(callback)), owner_(owner), owned_(owner != nullptr)
{
}

bool EventListener::IsRedundant() const { return !callback_ || (owned_ && !owner_); }

void EventListener::operator()(engine::Component* sender, const std::any& param) const
{
    // The owner's memory is gone: calling into it would be undefined, so the call fails.
    if (owned_ && !owner_)
        throw std::logic_error("The listener's owner has been destroyed.");
    callback_(sender, param);
}
