/*
 * Merges two sources of events into one list: what the window reports, less its pointer events,
 * and then all that the hand has queued.
 */
#include "app/drivers/AutoplayBackend.h"

namespace {

bool IsPointer(engine::PlatformEvent::Type type)
{
    using Type = engine::PlatformEvent::Type;
    switch (type) {
    case Type::MouseMove:
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::TouchBegan:
    case Type::TouchMoved:
    case Type::TouchEnded:
    case Type::TouchCancelled: return true;
    default: return false;
    }
}

}

void AutoplayBackend::PollEvents(std::vector<engine::PlatformEvent>& events)
{
    // A separate list, so that the filter leaves alone whatever events already holds.
    std::vector<engine::PlatformEvent> own;
    window_.PollEvents(own);
    for (const engine::PlatformEvent& event : own)
        if (!IsPointer(event.type))
            events.push_back(event);
    hand_.PollEvents(events);
}
