/*
 * Builds the notify-send command line and runs it in one of two ways. Show returns as soon as the
 * process has started and leaves the waiting to a detached thread, while ShowWithPlay blocks its
 * caller, reads the program's output and turns it into an answer. Both put a failed run into words
 * through Outcome.
 */
#include "platform/services/notifications/NotifySend.h"

#include "platform/io/ChildProcess.h"

#include <system_error>
#include <thread>
#include <vector>

namespace services {

namespace {

// What the notification's run came to: empty when it was handed over, else why not.
std::string Outcome(const io::ChildProcess::Ending& ending, const std::string& program)
{
    using Kind = io::ChildProcess::Ending::Kind;
    if (ending.kind == Kind::Unwaitable)
        return "cannot wait for " + program + ": " + ending.error;
    if (ending.kind == Kind::Signalled)
        return program + " was ended by signal " + std::to_string(ending.status);
    // Only an exit has a status to show here; another unsuccessful kind that gets this far, such
    // as OverLimit, is given as -1.
    if (!ending.Succeeded())
        return program + " exited with status " + std::to_string(ending.kind == Kind::Exited ? ending.status : -1);
    return {};
}

}

NotifySend::NotifySend(engine::MainThreadDispatcher dispatcher, std::string program, std::string appName, std::string icon)
    : dispatcher_(std::move(dispatcher)), program_(std::move(program)), appName_(std::move(appName)), icon_(std::move(icon))
{
}

std::vector<std::string> NotifySend::Arguments(const std::string& title, const std::string& body, bool withPlay) const
{
    std::vector<std::string> arguments = {program_, "--app-name=" + appName_};
    if (!icon_.empty())
        arguments.push_back("--icon=" + icon_);
    // "default" is the click on the notification itself; notify-send prints the
    // name of the action chosen.
    if (withPlay)
        arguments.insert(arguments.end(), {"--action=default=Play", "--action=play=Play"});
    arguments.insert(arguments.end(), {"--", title, body});
    return arguments;
}

io::Result<NotifySend::Answer> NotifySend::ShowWithPlay(const std::string& title, const std::string& body,
    std::chrono::milliseconds limit) const
{
    io::ChildProcess::Options options;
    options.readOutput = true;
    options.limit = limit;
    io::Result<io::ChildProcess> started = io::ChildProcess::Start(Arguments(title, body, true), options);
    if (!started)
        return io::Error{started.ErrorText()};
    const io::ChildProcess::Ending ending = started->Wait();
    // Tested before Outcome, which would word a timeout as exit status -1. Adding 999 rounds the
    // limit up to whole seconds, so 1500 ms reads as 2 s and 500 ms as 1 s, not 0 s.
    if (ending.kind == io::ChildProcess::Ending::Kind::OverLimit)
        return io::Error{"no answer within " + std::to_string((limit.count() + 999) / 1000) + " s"};
    if (std::string error = Outcome(ending, program_); !error.empty())
        return io::Error{error};
    // Only the first line counts: "play\n" gives "play". Without a newline, find returns npos and
    // substr keeps the whole output, so empty output ends up as Closed.
    const std::string answer = ending.output.substr(0, ending.output.find('\n'));
    return answer == "play" || answer == "default" ? Answer::Play : Answer::Closed;
}

std::string NotifySend::Show(const std::string& title, const std::string& body, Completion onDone) const
{
    io::Result<io::ChildProcess> started = io::ChildProcess::Start(Arguments(title, body, false));
    if (!started)
        return started.ErrorText();
    try {
        // The thread is detached and may outlive this object, so it owns the child and has its own
        // copies of the program name and dispatcher instead of capturing this. The lambda is
        // mutable so that onDone can be moved on into the posted call.
        std::thread([child = std::move(started).Value(), program = program_, dispatcher = dispatcher_,
                        onDone = std::move(onDone)]() mutable {
            std::string error = Outcome(child.Wait(), program);
            if (onDone)
                dispatcher.Post([onDone = std::move(onDone), error = std::move(error)] { onDone(error); });
        }).detach();
    } catch (const std::system_error&) {
        // Only the outcome is lost: the program is stopped and reaped with its handle.
    }
    return {};
}

}
