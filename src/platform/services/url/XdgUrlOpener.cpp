/*
 * Starts the handler process for a URL and turns its end into a UrlOpenResult. A refused URL, a
 * failed start and a finished handler all deliver their result through the dispatcher, so the
 * callback has one route whatever happens. The return value of Start says only that the process
 * began; whether the URL opened is known later, from the callback.
 */
#include "platform/services/url/XdgUrlOpener.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace services {

namespace {

// The default of -1 serves the failures that have no exit status: a refusal, a failed start, a
// failed wait or a signal.
UrlOpenResult Failed(const std::string& url, std::string error, int exitStatus = -1)
{
    return UrlOpenResult{url, false, exitStatus, std::move(error)};
}

// Waits for the handler to end; runs on the waiting thread.
UrlOpenResult AwaitHandler(pid_t child, const std::string& url)
{
    int status = 0;
    pid_t ended = 0;
    do {
        // EINTR means the wait was interrupted, not that the handler ended, so it is repeated.
        ended = waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    if (ended < 0)
        return Failed(url, std::string("cannot wait for the handler: ") + std::strerror(errno));
    if (WIFSIGNALED(status))
        return Failed(url, "the handler was ended by signal " + std::to_string(WTERMSIG(status)));
    // An exit with status 3 gives opened false and exitStatus 3; only status 0 counts as opened.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != 0)
        return Failed(url, "the handler exited with status " + std::to_string(code), code);
    return UrlOpenResult{url, true, 0, {}};
}

}

XdgUrlOpener::XdgUrlOpener(engine::MainThreadDispatcher dispatcher, std::string program)
    : dispatcher_(std::move(dispatcher)), program_(std::move(program))
{
}

bool XdgUrlOpener::Start(const std::string& url, Completion onDone) const
{
    // Moves onDone away, so it can be used once; both places that call it return straight
    // afterwards.
    const auto report = [this, &onDone](UrlOpenResult result) {
        if (onDone)
            dispatcher_.Post([onDone = std::move(onDone), result = std::move(result)] { onDone(result); });
    };
    // A leading dash would read as an option of the handler.
    if (url.empty() || url.front() == '-') {
        report(Failed(url, "refused: a URL may not be empty or begin with '-'"));
        return false;
    }
    // The argument list needs writable characters, hence the local copies, which have to last only
    // until the spawn call returns.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        report(Failed(url, program_ + " cannot be started: " + std::strerror(error)));
        return false;
    }
    try {
        // The thread owns copies of all it uses, since the opener may be gone before the handler
        // ends, as the local one in Open is.
        std::thread([child, url, dispatcher = dispatcher_, onDone = std::move(onDone)]() mutable {
            UrlOpenResult result = AwaitHandler(child, url);
            if (onDone)
                dispatcher.Post([onDone = std::move(onDone), result = std::move(result)] { onDone(result); });
        }).detach();
    } catch (const std::system_error& error) {
        // The handler runs on; only its outcome is lost.
        engine::Debug::LogWarning("[OpenURL] Cannot wait for the handler of " + url + ": " + error.what());
    }
    return true;
}

bool XdgUrlOpener::Open(const std::string& url)
{
    engine::Engine* engine = engine::Engine::TryCurrent();
    // Without a current engine the URL is still handed over, using a default-constructed
    // dispatcher.
    const XdgUrlOpener opener(engine ? engine->dispatcher() : engine::MainThreadDispatcher{});
    return opener.Start(url, [](const UrlOpenResult& result) {
        if (!result.opened)
            engine::Debug::LogWarning("[OpenURL] No application opened " + result.url + ": " + result.error);
    });
}

}
