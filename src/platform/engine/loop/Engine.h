#pragma once

#include "platform/engine/system/Application.h"
#include "platform/engine/loop/Backend.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/loop/EngineSystem.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/threads/MainThreadDispatcher.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/routines/RoutineScheduler.h"
#include "platform/engine/time/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The running game: owns the scene objects and runs the frame loop on a backend.
// One engine is current at a time (the most recently created that still exists);
// the static facades (Time, Input, SceneManager, ...) speak to it.
class Engine {
public:
    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return current_; }

    // Runs one frame of the given real duration in seconds.
    void Step(double dt);
    // When the next frame has work, on the backend's real clock: now (or earlier)
    // while anything moves, counts, waits for the next frame or is queued, and once a
    // quit has been asked for; the end of
    // the earliest timed wait (routines, delayed tweens, components' timers); never
    // when only outside events (input, window changes, posted actions, which wake the
    // backend) can bring work. A frame loop may sleep until then.
    double NextWorkTime() const;
    // The frame loop rested this long because nothing was due: the clocks move on by
    // it as over frames in which nothing happened; the next Step's duration is what
    // came after the rest, so a motion starting then does not jump.
    void Rest(double seconds);
    // Sends the pause or focus notification to every active component now.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Builds objects as a screen builder does: Awake calls wait until it returns.
    void Build(const std::function<void()>& builder);
    // Loads a screen at once (for start-up and tests); LoadScene defers to the frame's end.
    void LoadSceneNow(const std::string& name);

    Backend& backend() { return backend_; }
    TimeState& time() { return time_; }
    InputFrame& input() { return input_; }
    RandomSource& random() { return random_; }
    ApplicationState& application() { return application_; }
    PreferenceStore& preferences() { return preferences_; }
    RoutineScheduler& routines() { return routines_; }
    const DrawList& lastFrame() const { return frame_; }
    bool quitRequested() const { return application_.quitRequested; }

    // Writes the screen to a PNG file once this frame has been presented; the
    // completion learns whether the file was written, at the start of the next frame.
    void RequestScreenCapture(const std::string& path, std::function<void(bool written)> onDone = {});

    // Runs an action at the start of the next frame on the frame thread; callable from any thread.
    void Post(std::function<void()> action);
    // A handle for worker threads to do the same; it outlives the engine (posts are then dropped).
    MainThreadDispatcher dispatcher() const { return MainThreadDispatcher(posted_); }
    // Feeds an event to the next frame as if the backend had reported it (after the
    // backend's own events), so that game code on the frame thread can press and
    // release like a player.
    void QueueEvent(const PlatformEvent& event) { queuedEvents_.push_back(event); }

    // The system of that type, created and added on first request.
    template <class T>
    T& System()
    {
        for (auto& s : systems_)
            if (auto* typed = dynamic_cast<T*>(s.get()))
                return *typed;
        systems_.push_back(std::make_unique<T>());
        return static_cast<T&>(*systems_.back());
    }

    // Live scene objects and components, in creation order (entries may be none
    // until the end of the frame).
    const std::vector<GameObject*>& objects() const { return objectList_; }
    const std::vector<Component*>& components() const { return componentList_; }
    // Whether some object waits for its destruction at the end of this frame.
    bool destroysPending() const { return !destroyQueue_.empty(); }

    template <class T>
    T* FindObjectOfType() const
    {
        for (Component* c : componentList_)
            if (auto* typed = dynamic_cast<T*>(c); typed && c->gameObject()->activeInHierarchy())
                return typed;
        return nullptr;
    }

    // Scene and resource registries (see SceneManager and Resources).
    void RegisterScene(const std::string& name, std::function<void()> builder);
    void RequestScene(const std::string& name) { pendingScene_ = name; }
    const std::string& activeSceneName() const { return activeScene_; }
    void RegisterResource(const std::string& path, std::function<GameObject*()> builder);
    GameObject* LoadResource(const std::string& path);

private:
    friend class GameObject;
    friend class Object;
    template <class Hook>
    void Call(Component* component, Hook&& hook);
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
    void Sweep();
    // Whether the component takes part in this frame: active, enabled and not on its
    // way out (a destroyed object, a duplicate single-instance component, never runs again).
    bool Runs(const Component& component) const;
    void SwitchScene(const std::string& name);
    void RunPostedActions();
    void CapturePendingScreens();

    static Engine* current_;
    // Engines alive, oldest first: when the current one ends, the newest left takes over.
    static std::vector<Engine*> live_;
    Backend& backend_;
    TimeState time_;
    InputFrame input_;
    RandomSource random_;
    ApplicationState application_;
    PreferenceStore preferences_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objectList_;
    std::vector<Component*> componentList_;
    std::vector<Object*> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Ref<Component>> awakeQueue_;
    int building_ = 0;
    bool listsDirty_ = false;

    std::vector<PlatformEvent> events_;
    std::vector<PlatformEvent> queuedEvents_;
    bool launched_ = false;
    bool focused_ = false;
    DrawList frame_;
    struct PendingCapture {
        std::string path;
        std::function<void(bool)> onDone;
    };
    std::vector<PendingCapture> pendingCaptures_;

    std::shared_ptr<PostQueue> posted_;

    std::map<std::string, std::function<void()>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::map<std::string, std::function<GameObject*()>> resourceBuilders_;
    std::map<std::string, Ref<GameObject>> resources_;
};

}
