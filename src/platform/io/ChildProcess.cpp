/*
 * Runs a program with posix_spawnp and collects how it ended. Start passes the pid and, if asked,
 * the read end of an output pipe to a ChildProcess, which owns both. Wait takes them out, drains
 * the pipe and only then reaps, because a child facing a full pipe would block before it could
 * exit. A child not waited for is killed and reaped by Release, on destruction or when another is
 * moved in.
 */
#include "platform/io/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace io {

namespace {

using Clock = std::chrono::steady_clock;

// Closes the descriptor when its owner is done with it, whichever way.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

// Cut to whole milliseconds: with 0.6 ms to go it gives 0, which the callers count as expired.
std::chrono::milliseconds Left(Clock::time_point deadline)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
}

// Reads the output until the program closes it; false when it ran over its time
// or printed more than the cap.
bool ReadAll(int fd, std::optional<Clock::time_point> deadline, std::string& output)
{
    while (true) {
        int wait = -1;
        if (deadline) {
            const auto left = Left(*deadline);
            // An expired deadline has to stop here, since a negative timeout would make poll wait
            // without end.
            if (left.count() <= 0)
                return false;
            wait = static_cast<int>(left.count());
        }
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return false;
        if (ready < 0)
            return true;
        char buffer[4096];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return true;
        output.append(buffer, static_cast<std::size_t>(count));
        // Tested after the append: 65536 bytes pass and 65537 do not, and the text can overshoot
        // the cap by up to one buffer.
        if (output.size() > ChildProcess::maxOutput)
            return false;
    }
}

// Blocks until the child has ended and reaps it: its status, or -1 with errno set.
pid_t Reap(pid_t pid, int& status)
{
    pid_t ended = 0;
    do {
        ended = waitpid(pid, &status, 0);
    } while (ended < 0 && errno == EINTR);
    return ended;
}

// Waits for the child to end until the deadline: true when it has ended (and is
// reaped), false when it still runs at the deadline; -1 with errno on a failed wait.
int ReapBy(pid_t pid, Clock::time_point deadline, int& status)
{
    while (true) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended < 0 && errno == EINTR)
            continue;
        // With WNOHANG, 0 means still running. The child is asked about before the clock, so one
        // that has already ended is reaped even when no time is left.
        if (ended != 0)
            return ended < 0 ? -1 : 1;
        if (Left(deadline).count() <= 0)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}

Result<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments, Options options)
{
    if (arguments.empty())
        return Error{"no program to start"};
    const std::string& program = arguments.front();
    // Both ends close by themselves on the early returns. The write end closes on success too: as
    // long as this process held it, reading would never reach end of file.
    Descriptor readEnd;
    Descriptor writeEnd;
    if (options.readOutput) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return Error{program + " cannot be started: " + std::strerror(errno)};
        readEnd.fd = ends[0];
        writeEnd.fd = ends[1];
    }

    // argv takes writable strings, so it points into copies that outlive the spawn call.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy onto standard output has to come before the closing of descriptors 3 and up, which
    // would take the pipe's own descriptor away first.
    if (options.readOutput)
        posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDOUT_FILENO);
    // Nothing of the game's (its data folder's lock, its files, its sockets) goes to the program.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (error != 0)
        return Error{program + " cannot be started: " + std::strerror(error)};
    const int output = readEnd.fd;
    // The read end now belongs to the new object; left in place, it would be closed on return.
    readEnd.fd = -1;
    return ChildProcess(child, output, options);
}

Result<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments) { return Start(arguments, Options{}); }

std::optional<std::string> ChildProcess::Read(const std::vector<std::string>& arguments, std::chrono::milliseconds limit)
{
    Result<ChildProcess> started = Start(arguments, {.readOutput = true, .limit = limit});
    if (!started)
        return std::nullopt;
    Ending ending = started->Wait();
    if (!ending.Succeeded())
        return std::nullopt;
    return std::move(ending.output);
}

ChildProcess::ChildProcess(pid_t pid, int output, Options options) : pid_(pid), output_(output), options_(options) {}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), output_(std::exchange(other.output_, -1)), options_(other.options_)
{
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        Release();
        pid_ = std::exchange(other.pid_, -1);
        output_ = std::exchange(other.output_, -1);
        options_ = other.options_;
    }
    return *this;
}

ChildProcess::~ChildProcess() { Release(); }

void ChildProcess::Release()
{
    if (output_ >= 0)
        close(output_);
    output_ = -1;
    // The test keeps -1 away from kill, where it would mean every process that may be signalled.
    // SIGKILL cannot be caught or ignored, so the reaping that follows is not left to the
    // program's goodwill.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        Reap(pid_, status);
    }
    pid_ = -1;
}

ChildProcess::Ending ChildProcess::Wait()
{
    Ending ending;
    if (pid_ <= 0) {
        ending.kind = Ending::Kind::Unwaitable;
        ending.error = "the program was already waited for";
        return ending;
    }
    // Taken out first, so that a second Wait is refused and the destructor cannot signal a pid
    // already reaped, which the system may have given to another process.
    const pid_t pid = std::exchange(pid_, -1);
    Descriptor output{std::exchange(output_, -1)};
    // One deadline, counted from this call, covers both reading and ending: of 1000 ms, output
    // that closes after 700 leaves 300 for the exit.
    std::optional<Clock::time_point> deadline;
    if (options_.limit)
        deadline = Clock::now() + *options_.limit;

    bool inTime = true;
    if (output.fd >= 0)
        inTime = ReadAll(output.fd, deadline, ending.output);
    int status = 0;
    // 1 means reaped, 0 still to be killed, -1 a failed wait. Output that ran over the time or the
    // cap leaves it at 0 and so leads straight to the kill.
    int reaped = 0;
    if (inTime)
        reaped = deadline ? ReapBy(pid, *deadline, status) : (Reap(pid, status) < 0 ? -1 : 1);
    if (reaped < 0) {
        ending.kind = Ending::Kind::Unwaitable;
        ending.error = std::strerror(errno);
        return ending;
    }
    if (reaped == 0) {
        kill(pid, SIGKILL);
        Reap(pid, status);
        ending.kind = Ending::Kind::OverLimit;
        return ending;
    }
    if (WIFSIGNALED(status)) {
        ending.kind = Ending::Kind::Signalled;
        ending.status = WTERMSIG(status);
    } else {
        ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return ending;
}

}
