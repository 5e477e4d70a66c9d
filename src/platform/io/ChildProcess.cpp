#include "platform/io/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace io {

namespace {

// More than any answer we ask for: a program printing on and on is stopped.
constexpr std::size_t maxOutput = 64 * 1024;

// Closes the descriptor when the reading ends, whichever way.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

}

std::optional<std::string> ChildProcess::Read(const std::vector<std::string>& arguments, std::chrono::milliseconds limit)
{
    if (arguments.empty())
        return std::nullopt;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    Descriptor readEnd{pipeEnds[0]};
    Descriptor writeEnd{pipeEnds[1]};

    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDOUT_FILENO);
    pid_t child = 0;
    const int spawnError = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0)
        return std::nullopt;
    close(writeEnd.fd);
    writeEnd.fd = -1;

    std::string output;
    bool overLimit = false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            overLimit = true;
            break;
        }
        pollfd watched{readEnd.fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            overLimit = ready == 0;
            break;
        }
        char buffer[4096];
        const ssize_t count = read(readEnd.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(count));
        if (output.size() > maxOutput) {
            overLimit = true;
            break;
        }
    }
    if (overLimit)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (overLimit || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

}
