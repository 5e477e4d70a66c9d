#pragma once

#include "core/events/EventID.h"
#include "core/events/EventListener.h"

#include <any>

namespace engine {
class Component;
}

// Short forms of the dispatcher's operations, called on behalf of a component.
class EventDispatcherExtension {
public:
    // Registers the callback with the screen's dispatcher, bound to the sender: the
    // listener ends with that component (see EventListener).
    static EventListener RegisterListener(engine::Component* sender, EventID eventID, EventListener::Callback callback);
    static void PostEvent(engine::Component* sender, EventID eventID, const std::any& param);
    static void PostEvent(engine::Component* sender, EventID eventID);
};
