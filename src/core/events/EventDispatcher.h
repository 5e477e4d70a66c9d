#pragma once

#include "core/events/EventID.h"
#include "core/events/EventListener.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"

#include <any>
#include <map>
#include <memory>
#include <vector>

// The play screen's synchronous publish/subscribe hub. One instance serves a screen:
// it is created on first use and ends with its screen; a second one destroys itself.
class EventDispatcher : public engine::Component {
    ENGINE_COMPONENT(EventDispatcher)
public:
    EventDispatcher() = default;
    // A copy starts without listeners.
    EventDispatcher(const EventDispatcher& other) : Component(other) {}

    // The registered dispatcher; a new one on a new scene object when there is none.
    static EventDispatcher* Instance();

    // Appends a listener to the event's list; the returned listener identifies it
    // for RemoveListener. No duplicate test: a listener registered twice runs twice.
    EventListener RegisterListener(EventID eventID, EventListener::Callback callback);
    void RegisterListener(EventID eventID, const EventListener& listener);
    // Calls the event's listeners in registration order. A listener that fails is
    // dropped for good and the others still run; nothing leaves this call.
    void PostEvent(EventID eventID, engine::Component* sender, const std::any& param);
    // Removes the first occurrence of the listener, if any.
    void RemoveListener(EventID eventID, const EventListener& listener);
    // Removes listeners whose callable is missing or whose owner has been destroyed.
    void RemoveRedundancies();
    void ClearAllListener();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using ListenerList = std::vector<EventListener>;

    inline static engine::Ref<EventDispatcher> s_instance;
    // An event has an entry only while its list is not empty. Lists are shared so
    // that a dispatch keeps walking its own list whatever its listeners change.
    std::map<EventID, std::shared_ptr<ListenerList>> _listenersDict;
};
