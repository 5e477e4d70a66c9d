#pragma once

#include "platform/engine/threads/MainThreadDispatcher.h"
#include "platform/services/url/UrlOpenResult.h"

#include <functional>
#include <string>

namespace services {

// Hands a URL to the desktop's handler (xdg-open), started directly, never through
// a shell, so that nothing in the URL can become a command. The frame never waits
// for the handler: a thread of its own waits for it to end and hands the outcome
// to the frame thread through the dispatcher.
class XdgUrlOpener {
public:
    using Completion = std::function<void(const UrlOpenResult&)>;

    explicit XdgUrlOpener(engine::MainThreadDispatcher dispatcher, std::string program = "xdg-open");

    // Starts the handler and returns at once: true when it was started. onDone is
    // called on the frame thread at a later frame with the outcome (also for a URL
    // refused here, a handler that cannot start, or one that cannot be waited for).
    // Once the engine has ended the outcome is dropped, and so is onDone, possibly on
    // the waiting thread.
    bool Start(const std::string& url, Completion onDone) const;

    // The game's URL handler (the engine's openUrl), through the current engine: told
    // on the frame thread at a later frame whether the handler opened the URL, which
    // it did only when it ran and ended with status 0. A failure is logged.
    static void Open(const std::string& url, std::function<void(bool opened)> told);

private:
    engine::MainThreadDispatcher dispatcher_;
    std::string program_;
};

}
