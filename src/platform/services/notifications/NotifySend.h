#pragma once

#include "platform/engine/threads/MainThreadDispatcher.h"

#include <functional>
#include <string>

namespace services {

// Shows one desktop notification through the freedesktop notification service's
// command, notify-send, started directly (never through a shell) with the title and
// body as plain arguments after "--", so that no text can become an option or a
// command. The frame never waits for it: a thread of its own reaps the process and
// hands the outcome to the frame thread through the dispatcher.
class NotifySend {
public:
    // Empty when the notification was handed over, else why not.
    using Completion = std::function<void(const std::string& error)>;

    NotifySend(engine::MainThreadDispatcher dispatcher, std::string program, std::string appName, std::string icon);

    // Starts the program: empty on success, else why it could not start. onDone is
    // called on the frame thread at a later frame once the program has ended; it is
    // dropped once the engine has ended.
    std::string Show(const std::string& title, const std::string& body, Completion onDone) const;

private:
    engine::MainThreadDispatcher dispatcher_;
    std::string program_;
    std::string appName_;
    std::string icon_;
};

}
