#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class RoutineScheduler;
class Transform;

// The scene objects of one engine: their creation and registration, Awake (held
// back while a set is being built), copies, and destruction deferred to the end
// of the frame. The frame loop calls the components' hooks through it.
class ObjectTree {
public:
    explicit ObjectTree(RoutineScheduler& routines) : routines_(routines) {}
    ObjectTree(const ObjectTree&) = delete;
    ObjectTree& operator=(const ObjectTree&) = delete;

    // Live scene objects and components, in creation order (entries may be none
    // until the end of the frame).
    const std::vector<GameObject*>& objects() const { return objectList_; }
    const std::vector<Component*>& components() const { return componentList_; }
    // Whether some object waits for its destruction at the end of this frame.
    bool destroysPending() const { return !destroyQueue_.empty(); }
    // Whether an Awake or a destruction waits for the frame loop.
    bool workPending() const { return !destroyQueue_.empty() || !awakeQueue_.empty(); }

    template <class T>
    T* FindObjectOfType() const
    {
        for (Component* c : componentList_)
            if (auto* typed = dynamic_cast<T*>(c); typed && c->gameObject()->activeInHierarchy())
                return typed;
        return nullptr;
    }

    // Builds objects as a screen builder does: Awake calls wait until it returns.
    void Build(const std::function<void()>& builder);

    // The frame's calls. A hook that throws is logged and the others still run.
    // Start of every awoken component that takes part and has not started yet.
    void StartNew();
    // One hook of every started component that takes part.
    void FixedUpdate();
    void Update();
    void LateUpdate();
    // A notification (pause, focus) to every awoken component that takes part.
    void CallAwoken(void (Component::*hook)(bool), bool value);
    // The earliest of earliest and the components' own next work times (now for one yet to start).
    double NextWorkTime(double earliest, double now) const;

    // Carries out the destructions asked for, with those they bring about.
    void Sweep();
    // Ends the screen: every root object not marked to survive, at once.
    void DestroyScreen();
    // Ends everything, the templates too (the engine's end).
    void DestroyAll();

private:
    friend class GameObject;
    friend class Object;
    GameObject* NewObject(const std::string& name, bool ui, bool asset);
    void Register(Component* component);
    void OnActivated(GameObject* object);
    void OnDeactivated(GameObject* object);
    void Awake(Component* component);
    void FlushAwakeQueue();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void RequestDestroy(Object* object);
    GameObject* Copy(const GameObject* original, Transform* parent);
    // Whether the component takes part in this frame: active, enabled and not on its
    // way out (a destroyed object, a duplicate single-instance component, never runs again).
    bool Runs(const Component& component) const;
    template <class Hook>
    void CallStarted(Hook&& hook);

    RoutineScheduler& routines_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objectList_;
    std::vector<Component*> componentList_;
    std::vector<Object*> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Ref<Component>> awakeQueue_;
    int building_ = 0;
    bool listsDirty_ = false;
};

}
