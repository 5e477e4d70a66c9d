#include "platform/services/url/XdgUrlOpener.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/io/OutsideText.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace services {

namespace {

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
        ended = waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    if (ended < 0)
        return Failed(url, std::string("cannot wait for the handler: ") + std::strerror(errno));
    if (WIFSIGNALED(status))
        return Failed(url, "the handler was ended by signal " + std::to_string(WTERMSIG(status)));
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
    // Shared, so that the outcome still has its way to the frame thread when the
    // waiting thread cannot be made.
    const auto done = std::make_shared<Completion>(std::move(onDone));
    const auto report = [dispatcher = dispatcher_, done](UrlOpenResult result) {
        if (*done)
            dispatcher.Post([done, result = std::move(result)] { (*done)(result); });
    };
    // A leading dash would read as an option of the handler.
    if (url.empty() || url.front() == '-') {
        report(Failed(url, "refused: a URL may not be empty or begin with '-'"));
        return false;
    }
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        report(Failed(url, program_ + " cannot be started: " + std::strerror(error)));
        return false;
    }
    try {
        std::thread([child, url, report] { report(AwaitHandler(child, url)); }).detach();
    } catch (const std::system_error& error) {
        // The handler runs on, but whether it opened the URL cannot be known.
        report(Failed(url, std::string("cannot wait for the handler: ") + error.what()));
    }
    return true;
}

void XdgUrlOpener::Open(const std::string& url, std::function<void(bool opened)> told)
{
    engine::Engine* engine = engine::Engine::TryCurrent();
    const XdgUrlOpener opener(engine ? engine->dispatcher() : engine::MainThreadDispatcher{});
    opener.Start(url, [told = std::move(told)](const UrlOpenResult& result) {
        if (!result.opened)
            engine::Debug::LogWarning(
                "[OpenURL] No application opened " + io::OutsideText::Escape(result.url) + ": " + result.error);
        if (told)
            told(result.opened);
    });
}

}
