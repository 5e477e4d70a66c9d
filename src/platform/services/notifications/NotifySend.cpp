/*
 * Spawns the program and leaves the waiting to a detached thread, which turns the way the process
 * ended into an error text and posts it to the frame thread. A failed start is told by the return
 * value of Show alone, and onDone is then not called. An empty string means success on both paths.
 */
#include "platform/services/notifications/NotifySend.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace services {

namespace {

// Waits for the program to end; runs on the reaping thread.
std::string AwaitProgram(pid_t child, const std::string& program)
{
    int status = 0;
    pid_t ended = 0;
    do {
        // A signal caught by this thread can break off the wait with EINTR while the child still
        // runs, so the wait is repeated.
        ended = waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    if (ended < 0)
        return "cannot wait for " + program + ": " + std::strerror(errno);
    if (WIFSIGNALED(status))
        return program + " was ended by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return program + " exited with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return {};
}

}

NotifySend::NotifySend(engine::MainThreadDispatcher dispatcher, std::string program, std::string appName, std::string icon)
    : dispatcher_(std::move(dispatcher)), program_(std::move(program)), appName_(std::move(appName)), icon_(std::move(icon))
{
}

std::string NotifySend::Show(const std::string& title, const std::string& body, Completion onDone) const
{
    std::vector<std::string> arguments = {program_, "--app-name=" + appName_};
    if (!icon_.empty())
        arguments.push_back("--icon=" + icon_);
    arguments.insert(arguments.end(), {"--", title, body});
    // The pointers lead into the strings of arguments, so that vector must stay unchanged until
    // the spawn has returned. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // The error number is the return value here; errno is not the place to read it.
    if (const int error = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv.data(), environ); error != 0)
        return program_ + " cannot be started: " + std::strerror(error);
    try {
        // The thread takes copies of the program name and dispatcher because it can outlive this
        // object.
        std::thread([child, program = program_, dispatcher = dispatcher_, onDone = std::move(onDone)]() mutable {
            std::string error = AwaitProgram(child, program);
            if (onDone)
                dispatcher.Post([onDone = std::move(onDone), error = std::move(error)] { onDone(error); });
        }).detach();
    } catch (const std::system_error&) {
        // The program runs on; only its outcome is lost (and the process stays a zombie until the game ends).
    }
    return {};
}

}
