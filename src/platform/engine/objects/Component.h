#pragma once

#include "platform/engine/objects/Object.h"
#include "platform/engine/routines/Routine.h"
#include "platform/engine/time/Time.h"

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the hooks below; each
// does nothing unless overridden, in the frame order Engine::Step lists.
// Awake runs on creation; for an object created inactive, at its first activation;
// inside a screen builder or an Instantiate, once the whole set is built.
// The first frame brings OnApplicationFocus(true) once, for the launch; after it only
// changes of focus are passed on. A component whose destruction is pending (its own,
// its object's or an ancestor's) gets no further hook but OnDestroy, and is not drawn.
class Component : public Object {
public:
    Component() = default;
    // Copies the fields only: the copy is attached to its own object by the engine.
    Component(const Component& other) : Object(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // Each concrete component copies itself for Instantiate (see ENGINE_COMPONENT).
    virtual std::unique_ptr<Component> Clone() const = 0;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The name of the scene object that carries the component.
    const std::string& name() const;
    void SetName(const std::string& value);
    bool isActiveAndEnabled() const;
    // Destroy has been asked for the component or its scene object (see GameObject).
    bool destroyPending() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine hosted by this component; it runs at once up to its first wait.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);

    bool enabled = true;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnDestroy() {}
    // When this component next needs a frame of its own (for its Update, LateUpdate or
    // FixedUpdate), on the real clock (Time::realtimeSinceStartup); a time already past
    // means the next frame. Asked after every frame, so that a still screen can sleep:
    // the default, never, suits a component that only reacts to input and events,
    // which bring frames of their own. A component with a motion, a counter or a timer
    // in progress says so here.
    virtual double NextWorkTime() const { return never; }

private:
    friend class GameObject;
    friend class ObjectTree;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

}

// Declares the copy operation of a concrete component; put it first in the class body.
#define ENGINE_COMPONENT(Type)                                                                            \
public:                                                                                                   \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
                                                                                                          \
private:

#include "platform/engine/objects/GameObject.h"
