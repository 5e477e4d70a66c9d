#include "platform/services/url/XdgUrlOpener.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/io/ChildProcess.h"
#include "platform/io/OutsideText.h"

#include <memory>
#include <system_error>
#include <thread>

namespace services {

namespace {

// The default of -1 serves the failures that have no exit status: a refusal, a failed start, a
// failed wait or a signal.
UrlOpenResult Failed(const std::string& url, std::string error, int exitStatus = -1)
{
    return UrlOpenResult{url, false, exitStatus, std::move(error)};
}

// What the handler's run came to; runs on the waiting thread.
UrlOpenResult Outcome(const io::ChildProcess::Ending& ending, const std::string& url)
{
    using Kind = io::ChildProcess::Ending::Kind;
    if (ending.kind == Kind::Unwaitable)
        return Failed(url, "cannot wait for the handler: " + ending.error);
    if (ending.kind == Kind::Signalled)
        return Failed(url, "the handler was ended by signal " + std::to_string(ending.status));
    const int code = ending.kind == Kind::Exited ? ending.status : -1;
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
    io::Result<io::ChildProcess> started = io::ChildProcess::Start({program_, url});
    if (!started) {
        report(Failed(url, started.ErrorText()));
        return false;
    }
    try {
        std::thread([child = std::move(started).Value(), url, report]() mutable {
            report(Outcome(child.Wait(), url));
        }).detach();
    } catch (const std::system_error& error) {
        // The handler is stopped with its handle: whether it opened the URL cannot be known.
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
            engine::Debug::LogWarning("[OpenURL] No application opened " + io::OutsideText::Escape(result.url) + ": " +
                result.error);
        if (told)
            told(result.opened);
    });
}

}
