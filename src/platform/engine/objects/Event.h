#pragma once

#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Ref.h"

#include <concepts>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A small multicast callback: listeners are called in the order they were added.
// Listeners added during an Invoke are not called by it.
//
// Its listeners are of two kinds, told apart by how they are added:
// - Authored (AddPersistentListener): "call method M on object C", set up while a
//   screen or a template is put together. They are part of the event's owner, like
//   its other fields: a copy of the owner (Instantiate) carries them, and one whose C
//   lies inside the copied template calls the copy's own C; one whose C lies outside
//   still calls that C. A listener whose C is gone is skipped.
// - Run time (AddListener): any callable, added by code while the game runs. It
//   belongs to whoever added it, not to the owner: a copy starts without it, so a copy
//   of a live object never calls into the original through its events.
// RemoveAllListeners removes the run-time ones; the authored ones stay with the owner.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy carries the authored listeners only.
    Event(const Event& other) : nextId_(other.nextId_) { CopyAuthored(other); }
    Event& operator=(const Event& other)
    {
        if (this != &other) {
            listeners_.clear();
            nextId_ = other.nextId_;
            CopyAuthored(other);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Adds a run-time listener; returns an id for RemoveListener.
    int AddListener(Listener listener)
    {
        listeners_.push_back({nextId_, std::move(listener), {}, {}});
        return nextId_++;
    }

    // Adds an authored listener: target->method(args...); returns an id for RemoveListener.
    template <class Target>
        requires std::derived_from<Target, Object>
    int AddPersistentListener(Target* target, void (Target::*method)(Args...))
    {
        listeners_.push_back({nextId_, {}, Ref<Object>(target),
            [method](Object* called, Args... args) { (static_cast<Target*>(called)->*method)(args...); }});
        return nextId_++;
    }

    void RemoveListener(int id)
    {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners()
    {
        std::erase_if(listeners_, [](const Entry& e) { return !e.authored(); });
    }
    bool empty() const { return listeners_.empty(); }
    std::size_t count() const { return listeners_.size(); }

    void Invoke(Args... args) const
    {
        const auto snapshot = listeners_;
        for (const Entry& entry : snapshot)
            Call(entry, args...);
    }

    // Like Invoke, but a listener that throws ends only its own call: the error is
    // logged as an error line and the later listeners still run.
    void InvokeIsolated(Args... args) const
    {
        const auto snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            try {
                Call(entry, args...);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogError("Unknown exception in an event listener");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener call;                                // run time
        Ref<Object> target;                           // authored: the object called
        std::function<void(Object*, Args...)> method; // authored: what is called on it
        bool authored() const { return static_cast<bool>(method); }
    };

    static void Call(const Entry& entry, Args... args)
    {
        if (!entry.authored())
            entry.call(args...);
        else if (Object* target = entry.target.Get())
            entry.method(target, args...);
    }

    // Copying the targets' references inside an Instantiate points them into the copy.
    void CopyAuthored(const Event& other)
    {
        listeners_.reserve(other.listeners_.size());
        for (const Entry& entry : other.listeners_)
            if (entry.authored())
                listeners_.push_back(entry);
    }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}
