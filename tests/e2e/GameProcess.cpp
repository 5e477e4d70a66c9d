/*
 * Runs a program as a child process and gathers its exit status, output, peak memory and wall
 * time. The output goes to two files in the scratch folder rather than through pipes, so the
 * parent has nothing to drain: it polls until the child ends or the guard has passed, then reads
 * the files.
 */
#include "e2e/GameProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}

GameProcess GameProcess::Run(const std::string& binary, const std::vector<std::string>& args,
    const std::filesystem::path& scratch, std::chrono::seconds guard)
{
    const auto outPath = scratch / "process-stdout.txt";
    const auto errPath = scratch / "process-stderr.txt";
    const std::string config = (scratch / "no-config").string();
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers are taken once argv is complete, since a growing vector would move its strings.
    // execv needs the null at the end.
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        // Truncating drops the output of an earlier run in the same scratch folder.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(binary.c_str(), pointers.data());
        ::_exit(127);
    }
    GameProcess run;
    if (child < 0)
        return run;
    int status = 0;
    rusage usage{};
    while (true) {
        // With WNOHANG the call returns 0 while the child still runs; the call that collects it
        // also fills in usage.
        const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
        if (done == child)
            break;
        if (std::chrono::steady_clock::now() - start > guard) {
            // The second wait4 blocks until the killed child is collected, so none is left behind;
            // the status becomes 128 + 9 = 137.
            run.timedOut = true;
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    // Linux gives ru_maxrss in kilobytes.
    run.peakKilobytes = usage.ru_maxrss;
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}
