#pragma once

#include "support/TempDataDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>

// Stand-ins for the desktop's programs (xdg-open, xdg-user-dir), found first on the
// PATH while this object lives, so that nothing real opens. The PATH holds only
// their folder: a program without a stand-in is missing.
class StandInPrograms {
public:
    StandInPrograms()
    {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? std::optional<std::string>(path) : std::nullopt;
        setenv("PATH", bin_.path().c_str(), 1);
    }
    ~StandInPrograms()
    {
        if (oldPath_)
            setenv("PATH", oldPath_->c_str(), 1);
        else
            unsetenv("PATH");
    }
    StandInPrograms(const StandInPrograms&) = delete;
    StandInPrograms& operator=(const StandInPrograms&) = delete;

    // A program that writes its argument count and first argument, a line each, into
    // the record file named like it, prints the output given, and exits with the code.
    void Add(const std::string& name, const std::string& output = "", int exitCode = 0)
    {
        const std::filesystem::path program = bin_.path() / name;
        std::ofstream(program) << "#!/bin/sh\n"
                               << "printf '%s\\n%s\\n' \"$#\" \"$1\" > '" << Record(name).string() << "'\n"
                               << "printf '%s' '" << output << "'\n"
                               << "exit " << exitCode << "\n";
        chmod(program.c_str(), 0755);
    }

    const std::filesystem::path& Bin() const { return bin_.path(); }
    std::filesystem::path Record(const std::string& name) const { return bin_.path() / (name + ".record"); }

    // The record's lines (argument count, first argument) once the program has run
    // (it writes them with one shell builtin), waiting up to five seconds while the
    // step function runs frames.
    template <class Step>
    std::optional<std::pair<std::string, std::string>> AwaitRecord(const std::string& name, Step step) const
    {
        for (int i = 0; i < 500; ++i) {
            step();
            std::ifstream in(Record(name));
            std::string count;
            std::string argument;
            if (std::getline(in, count) && std::getline(in, argument))
                return std::make_pair(count, argument);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

private:
    TempDataDir bin_;
    std::optional<std::string> oldPath_;
};
