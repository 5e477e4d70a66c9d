#pragma once

#include "core/TypeName.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/Event.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"

// Base of a component of which one instance serves the game, reached as
// C::instance(). Each type C has its own registration; a second object of C
// destroys its whole scene object, the ordinary deferred way: it is gone at the end
// of the frame, and until then the engine neither starts, updates nor draws it, so a
// duplicate never runs a frame. The subclass's own Awake still runs for it.
template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance, or none with a warning.
    static T* instance()
    {
        T* registered = s_instance.Get();
        if (!registered)
            engine::Debug::LogWarning("[Singleton] No instance of " + ZentikCore::ShortTypeName<T>() +
                " is registered. Did you add the " + ZentikCore::ShortTypeName<T>() + " component to a scene object?");
        return registered;
    }

    // Whether an instance is registered (an instance whose scene object was destroyed
    // counts as none); unlike instance(), it never warns.
    static bool instanceExists() { return static_cast<bool>(s_instance); }

    // Raised each time an object becomes the registered instance; not replayed for
    // late subscribers.
    inline static engine::Event<> InstanceSet;

    // Once registered, this object survives screen loads (root objects only).
    bool isDontDestroy = false;

protected:
    static void SetInstance(T* value) { s_instance = value; }

    // Subclasses that have their own Awake call this first.
    void Awake() override
    {
        if (s_instance) {
            engine::Object::Destroy(gameObject());
            return;
        }
        s_instance = static_cast<T*>(this);
        // A listener that fails keeps none after it from hearing of the instance.
        if (!InstanceSet.empty())
            InstanceSet.InvokeIsolated();
        if (!isDontDestroy)
            return;
        if (!transform()->parent())
            engine::Object::DontDestroyOnLoad(gameObject());
        else
            engine::Debug::LogWarning("[Singleton] " + name() + " (" + ZentikCore::FullTypeName<T>() +
                ") is not a root object and cannot be kept across screen loads.");
    }

    // Subclasses that have their own OnDestroy call this first.
    void OnDestroy() override
    {
        if (s_instance.Get() == this)
            s_instance = nullptr;
    }

private:
    inline static engine::Ref<T> s_instance;
};
