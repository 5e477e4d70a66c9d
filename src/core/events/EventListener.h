#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"

#include <any>
#include <functional>

// A callable registered with the EventDispatcher. It receives the posting component
// (or none) and the parameter (empty when none was posted). Copies share the id,
// which is what RemoveListener compares. A listener bound to an owner component
// lives no longer than that owner: once it is destroyed, calling the listener fails.
class EventListener {
public:
    using Callback = std::function<void(engine::Component* sender, const std::any& param)>;

    explicit EventListener(Callback callback);
    EventListener(engine::Component* owner, Callback callback);

    int id() const { return id_; }
    // True when the callable is missing or its owner has been destroyed.
    bool IsRedundant() const;
    void operator()(engine::Component* sender, const std::any& param) const;
    bool operator==(const EventListener& other) const { return id_ == other.id_; }

private:
    int id_;
    Callback callback_;
    engine::Ref<engine::Component> owner_;
    bool owned_ = false;
};
