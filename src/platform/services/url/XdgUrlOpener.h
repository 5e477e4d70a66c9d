#pragma once

#include "platform/engine/MainThreadDispatcher.h"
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
    // refused here or a handler that cannot start). Once the engine has ended the
    // outcome is dropped, and so is onDone, possibly on the waiting thread.
    bool Start(const std::string& url, Completion onDone) const;

    // The game's URL handler, through the current engine: true when xdg-open was
    // started; a failure is logged when it is known.
    static bool Open(const std::string& url);

private:
    engine::MainThreadDispatcher dispatcher_;
    std::string program_;
};

}
