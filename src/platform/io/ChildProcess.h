#pragma once

#include "platform/io/Result.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace io {

// A program run directly, never through a shell (the program found on PATH, the
// arguments passed as they are, so no text can become a command). It gets none of
// the game's descriptors but the standard ones, and it is always reaped: by Wait,
// or, for one never waited for, killed and reaped when this object goes. Wait
// blocks the calling thread: call it from a worker.
class ChildProcess {
public:
    struct Options {
        // The program's standard output is read into the ending (up to maxOutput);
        // otherwise it writes to the game's.
        bool readOutput = false;
        // The program is killed when it runs longer, or prints more than maxOutput.
        std::optional<std::chrono::milliseconds> limit;
    };

    // How a run ended.
    struct Ending {
        enum class Kind { Exited, Signalled, OverLimit, Unwaitable };
        Kind kind = Kind::Exited;
        // The exit status (Exited) or the signal (Signalled).
        int status = 0;
        // What it printed, when read.
        std::string output;
        // Why it could not be waited for (Unwaitable).
        std::string error;

        bool Succeeded() const { return kind == Kind::Exited && status == 0; }
    };

    // More than any answer the game asks for: a program printing on and on is stopped.
    static constexpr std::size_t maxOutput = 64 * 1024;

    // Starts the program (arguments[0]): the running child, or why it could not
    // start ("<program> cannot be started: <reason>").
    static Result<ChildProcess> Start(const std::vector<std::string>& arguments, Options options);
    static Result<ChildProcess> Start(const std::vector<std::string>& arguments);

    // The standard output of a run that ended with status 0 within the limit; none
    // when the program cannot start, fails, runs over the limit or prints more than
    // maxOutput (it is then killed).
    static std::optional<std::string> Read(const std::vector<std::string>& arguments, std::chrono::milliseconds limit);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Waits for the program to end (killing it at its limit), reads its output when
    // asked to, and reaps it. Once only: a second call is Unwaitable.
    Ending Wait();

private:
    ChildProcess(pid_t pid, int output, Options options);
    void Release();

    pid_t pid_ = -1;
    int output_ = -1;
    Options options_;
};

}
