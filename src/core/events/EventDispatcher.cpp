/*
 * Delivers posted events to registered callbacks directly on the poster's call stack. Registration
 * appends to a per-event list held in one map, posting walks that list, and removal erases from it
 * and drops the entry once it is empty. Instance and Awake both set the shared instance, so
 * whichever runs first settles which component stays registered, and OnDestroy clears it.
 */
#include "core/events/EventDispatcher.h"

#include "platform/engine/objects/GameObject.h"

#include <algorithm>

EventDispatcher* EventDispatcher::Instance()
{
    if (!s_instance) {
        engine::GameObject* object = engine::GameObject::Create("Singleton - EventDispatcher");
        // Inside a screen build the new component's Awake comes later: register it now.
        s_instance = object->AddComponent<EventDispatcher>();
    }
    return s_instance.Get();
}

void EventDispatcher::Awake()
{
    if (s_instance && s_instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void EventDispatcher::OnDestroy()
{
    // A duplicate turned away by Awake also ends here and must not unregister the live dispatcher.
    if (s_instance.Get() == this)
        s_instance = nullptr;
}

EventListener EventDispatcher::RegisterListener(EventID eventID, EventListener::Callback callback)
{
    EventListener listener(std::move(callback));
    RegisterListener(eventID, listener);
    return listener;
}

void EventDispatcher::RegisterListener(EventID eventID, const EventListener& listener)
{
    // A new event gets a null pointer from operator[], so the list has to be made before the
    // append.
    std::shared_ptr<ListenerList>& list = _listenersDict[eventID];
    if (!list)
        list = std::make_shared<ListenerList>();
    list->push_back(listener);
}

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender, const std::any& param)
{
    const auto entry = _listenersDict.find(eventID);
    if (entry == _listenersDict.end())
        return;
    // This pointer keeps the list alive if a listener calls ClearAllListener; the remaining
    // listeners of this dispatch still run.
    const std::shared_ptr<ListenerList> list = entry->second;
    // Listeners added during this dispatch are not called by it.
    std::size_t count = list->size();
    std::size_t i = 0;
    // The second test stops the walk when listeners have removed entries and the list is now
    // shorter than count.
    while (i < count && i < list->size()) {
        // A copy: the listener may grow the list while it runs.
        const EventListener listener = (*list)[i];
        try {
            listener(sender, param);
            ++i;
        } catch (...) {
            // Dropped for good; the listener that moves into slot i runs next.
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            // Looked up afresh because the failed listener may have erased the entry or registered
            // a new list under the same event; a new list must stay.
            const auto current = _listenersDict.find(eventID);
            if (list->empty() && current != _listenersDict.end() && current->second == list)
                _listenersDict.erase(current);
            // Keeps listeners added meanwhile out of this dispatch: with three at the start and
            // one added, a failure leaves four minus one in the list but only two to count.
            --count;
        }
    }
}

void EventDispatcher::RemoveListener(EventID eventID, const EventListener& listener)
{
    const auto entry = _listenersDict.find(eventID);
    if (entry == _listenersDict.end())
        return;
    ListenerList& list = *entry->second;
    const auto found = std::find(list.begin(), list.end(), listener);
    if (found == list.end())
        return;
    list.erase(found);
    if (list.empty())
        _listenersDict.erase(entry);
}

void EventDispatcher::RemoveRedundancies()
{
    for (auto entry = _listenersDict.begin(); entry != _listenersDict.end();) {
        std::erase_if(*entry->second, [](const EventListener& listener) { return listener.IsRedundant(); });
        entry = entry->second->empty() ? _listenersDict.erase(entry) : std::next(entry);
    }
}

void EventDispatcher::ClearAllListener() { _listenersDict.clear(); }
