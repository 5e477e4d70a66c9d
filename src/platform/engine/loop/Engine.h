#pragma once

#include "platform/engine/system/Application.h"
#include "platform/engine/loop/Backend.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/loop/EngineSystem.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ObjectTree.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/threads/MainThreadDispatcher.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/routines/RoutineScheduler.h"
#include "platform/engine/scenes/Resources.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/time/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The running game: owns the scene objects (ObjectTree), the screens
// (SceneManager), the templates (Resources) and the clocks, and runs the frame
// loop on a backend. One engine is current at a time (the most recently created
// that still exists); the static facades (Time, Input, SceneManager, ...) speak to it.
class Engine {
public:
    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return current_; }

    // Runs one frame of the given real duration in seconds. This is the frame order.
    void Step(double dt)
    {
        current_ = this;
        backend_.BeginFrame(dt);
        RunPostedActions(); // actions posted from any thread, in order
        TakeEvents();       // input; pause, focus and quit notified at once
        time_.Advance(dt);
        RunFixedSteps();                         // FixedUpdate, once per physics step due
        objects_.StartNew();                     // Start of components new to the frame
        RunSystems(&EngineSystem::BeforeUpdate); // UI events, keyboard focus
        objects_.Update();
        RunSystems(&EngineSystem::AfterUpdate); // tweens
        routines_.Resume(time_.time, backend_.RealTime(), false);
        objects_.LateUpdate();
        Draw();                                                  // systems' parts, presented, captures written
        routines_.Resume(time_.time, backend_.RealTime(), true); // end-of-frame waits
        objects_.Sweep();                                        // deferred destruction
        scenes_.SwitchPending();                                 // a screen load asked for
        time_.rested = 0;
        time_.unscaledRested = 0;
    }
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
    void SendApplicationPause(bool paused) { objects_.CallAwoken(&Component::OnApplicationPause, paused); }
    void SendApplicationFocus(bool focused) { objects_.CallAwoken(&Component::OnApplicationFocus, focused); }

    Backend& backend() { return backend_; }
    TimeState& time() { return time_; }
    InputFrame& input() { return input_; }
    RandomSource& random() { return random_; }
    ApplicationState& application() { return application_; }
    PreferenceStore& preferences() { return preferences_; }
    RoutineScheduler& routines() { return routines_; }
    ObjectTree& objectTree() { return objects_; }
    SceneManager& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    const DrawList& lastFrame() const { return frame_; }
    bool quitRequested() const { return application_.quitRequested; }

    // The object tree's and the screens' everyday calls, for start-up and tests.
    void Build(const std::function<void()>& builder) { objects_.Build(builder); }
    const std::vector<GameObject*>& objects() const { return objects_.objects(); }
    const std::vector<Component*>& components() const { return objects_.components(); }
    bool destroysPending() const { return objects_.destroysPending(); }
    template <class T>
    T* FindObjectOfType() const
    {
        return objects_.FindObjectOfType<T>();
    }
    void RegisterScene(const std::string& name, SceneManager::Builder builder) { scenes_.Add(name, std::move(builder)); }
    const std::string& activeSceneName() const { return scenes_.active(); }
    // Loads a screen at once; SceneManager::LoadScene defers to the frame's end.
    void LoadSceneNow(const std::string& name) { scenes_.Switch(name); }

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

private:
    void RunPostedActions();
    void TakeEvents();
    void RunFixedSteps();
    // Systems run in the order they were added.
    void RunSystems(void (EngineSystem::*hook)());
    void Draw();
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
    ObjectTree objects_{routines_};
    SceneManager scenes_{objects_};
    Resources resources_;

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
};

}
