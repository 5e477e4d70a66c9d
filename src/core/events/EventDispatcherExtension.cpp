/*
 * Forwards registration and posting to the shared dispatcher, creating it if there is none, so
 * even a post without listeners can add a scene object.
 */
#include "core/events/EventDispatcherExtension.h"

#include "core/events/EventDispatcher.h"

EventListener EventDispatcherExtension::RegisterListener(engine::Component* sender, EventID eventID,
    EventListener::Callback callback)
{
    // Once the sender is destroyed, calling this listener throws, and the next post of the event
    // drops it.
    const EventListener listener(sender, std::move(callback));
    EventDispatcher::Instance()->RegisterListener(eventID, listener);
    return listener;
}

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID, const std::any& param)
{
    EventDispatcher::Instance()->PostEvent(eventID, sender, param);
}

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID)
{
    EventDispatcher::Instance()->PostEvent(eventID, sender, std::any());
}
