#pragma once

#include "platform/engine/threads/MainThreadDispatcher.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Component;
}

namespace services {

// The messages the Java side sends to the game: the name of a scene object, the
// name of a method and one string. A component registers a handler for a method
// name; a message for that method sent to its scene object's name reaches the
// handler on the frame thread, at the start of a later frame. The Java side may
// send from any thread.
class JavaCallbacks {
public:
    using Handler = std::function<void(const std::string& message)>;

    JavaCallbacks();
    ~JavaCallbacks();
    JavaCallbacks(const JavaCallbacks&) = delete;
    JavaCallbacks& operator=(const JavaCallbacks&) = delete;

    // Frame thread, with an engine running. The handler is called while the receiver
    // lives and until Unregister; messages go through that engine's dispatcher.
    // Returns the registration's id.
    int Register(engine::Component& receiver, const std::string& methodName, Handler handler);
    // Frame thread. Messages already on their way are not delivered either.
    void Unregister(int id);

    // Any thread: the Java side's entry. Each living receiver registered for the
    // method whose scene object bears that name gets the message; when none does
    // the message is dropped with a warning.
    void Send(const std::string& objectName, const std::string& methodName, const std::string& message);

private:
    struct State;
    static void Deliver(State& state, const std::string& objectName, const std::string& methodName,
        const std::string& message);

    std::shared_ptr<State> state_;
};

}
