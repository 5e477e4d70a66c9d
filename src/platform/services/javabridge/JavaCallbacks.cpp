/*
 * Carries a message from whichever thread calls Send to the handlers on the frame thread. Send
 * copies the three strings into a task for the dispatcher, and that task runs Deliver, which picks
 * the matching registrations and calls them one by one. Everything shared sits in State behind one
 * mutex, which is never held while a handler runs: handlers may call Register or Unregister, and
 * these take the same mutex.
 */
#include "platform/services/javabridge/JavaCallbacks.h"

#include "platform/engine/objects/Component.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Ref.h"

#include <mutex>
#include <vector>

namespace services {

struct JavaCallbacks::State {
    struct Registration {
        int id;
        engine::Ref<engine::Component> receiver;
        std::string methodName;
        Handler handler;
    };
    // Guards dispatcher and nextId; the registrations are only touched on the frame
    // thread, but Send reads the dispatcher from anywhere.
    std::mutex mutex;
    engine::MainThreadDispatcher dispatcher;
    std::vector<Registration> registrations;
    int nextId = 1;
};

JavaCallbacks::JavaCallbacks() : state_(std::make_shared<State>()) {}

JavaCallbacks::~JavaCallbacks() = default;

int JavaCallbacks::Register(engine::Component& receiver, const std::string& methodName, Handler handler)
{
    const std::lock_guard lock(state_->mutex);
    // Renewed at every registration, so messages go to the engine that was current at the latest
    // one.
    state_->dispatcher = engine::Engine::Current().dispatcher();
    const int id = state_->nextId++;
    state_->registrations.push_back({id, engine::Ref<engine::Component>(&receiver), methodName, std::move(handler)});
    return id;
}

void JavaCallbacks::Unregister(int id)
{
    const std::lock_guard lock(state_->mutex);
    std::erase_if(state_->registrations, [id](const State::Registration& r) { return r.id == id; });
}

void JavaCallbacks::Send(const std::string& objectName, const std::string& methodName, const std::string& message)
{
    engine::MainThreadDispatcher dispatcher;
    {
        const std::lock_guard lock(state_->mutex);
        dispatcher = state_->dispatcher;
    }
    // The task holds the state weakly: once the JavaCallbacks is gone, lock() gives null and the
    // message is dropped without a log line.
    const std::weak_ptr<State> weak = state_;
    const bool posted = dispatcher.Post([weak, objectName, methodName, message] {
        if (const std::shared_ptr<State> state = weak.lock())
            Deliver(*state, objectName, methodName, message);
    });
    if (!posted)
        engine::Debug::LogWarning("[JavaBridge] No game to receive " + objectName + "." + methodName + "(" + message + ")");
}

void JavaCallbacks::Deliver(State& state, const std::string& objectName, const std::string& methodName,
    const std::string& message)
{
    std::vector<int> ids;
    {
        const std::lock_guard lock(state.mutex);
        // Registrations of ended receivers are cleared here, which also makes the
        // r.receiver->name() call below valid for each one left.
        std::erase_if(state.registrations, [](const State::Registration& r) { return !r.receiver; });
        for (const State::Registration& r : state.registrations)
            if (r.methodName == methodName && r.receiver->name() == objectName)
                ids.push_back(r.id);
    }
    if (ids.empty()) {
        engine::Debug::LogWarning("[JavaBridge] No receiver for " + objectName + "." + methodName + "(" + message + ")");
        return;
    }
    // Each handler is looked up again just before its call: an earlier one may have
    // ended a receiver or unregistered it.
    for (const int id : ids) {
        // The handler is copied out under the lock, so it stays whole during its call even if it
        // unregisters itself.
        Handler handler;
        {
            const std::lock_guard lock(state.mutex);
            for (const State::Registration& r : state.registrations)
                if (r.id == id && r.receiver)
                    handler = r.handler;
        }
        if (!handler)
            continue;
        // A std::exception from one handler is logged, and the remaining receivers still get the
        // message.
        try {
            handler(message);
        } catch (const std::exception& error) {
            engine::Debug::LogException(error);
        }
    }
}

}
