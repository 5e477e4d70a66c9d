#pragma once

#include "platform/engine/threads/MainThreadDispatcher.h"

#include "platform/io/Result.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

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

    // The player's answer to a notification shown with a "Play" action.
    enum class Answer { Play, Closed };
    // Shows it with a "Play" action (also the notification's own click) and waits, on
    // the calling thread, until the player answers or closes it, at most limit: the
    // answer, or why it could not be shown or was not answered in time.
    io::Result<Answer> ShowWithPlay(const std::string& title, const std::string& body,
        std::chrono::milliseconds limit) const;

private:
    std::vector<std::string> Arguments(const std::string& title, const std::string& body, bool withPlay) const;

    engine::MainThreadDispatcher dispatcher_;
    std::string program_;
    std::string appName_;
    std::string icon_;
};

}
