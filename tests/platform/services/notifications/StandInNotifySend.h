#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A stand-in for notify-send, put first on the PATH for the life of the object: a
// small script in a folder of its own that writes its arguments, one a line, into
// "shown-<its process id>" in that folder and exits with the given status. The PATH is
// given back afterwards.
class StandInNotifySend {
public:
    explicit StandInNotifySend(const std::filesystem::path& folder, int exitStatus = 0) : folder_(folder / "bin")
    {
        std::filesystem::create_directories(folder_);
        const std::filesystem::path script = folder_ / "notify-send";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "out='" << folder_.string() << "/shown-'$$\n"
                              << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                              << "mv \"$out.part\" \"$out\"\n"
                              << "exit " << exitStatus << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        hadPath_ = path != nullptr;
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~StandInNotifySend()
    {
        if (hadPath_)
            ::setenv("PATH", oldPath_.c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    StandInNotifySend(const StandInNotifySend&) = delete;
    StandInNotifySend& operator=(const StandInNotifySend&) = delete;

    // The folder that holds the script, for a child process's PATH.
    const std::filesystem::path& folder() const { return folder_; }
    std::string PathWithStandIn() const { return folder_.string() + ":" + oldPath_; }

    // The argument lists of the runs that have ended, sorted (runs may overlap, so
    // their order is not known).
    std::vector<std::vector<std::string>> Runs() const
    {
        std::vector<std::vector<std::string>> runs;
        for (const auto& item : std::filesystem::directory_iterator(folder_)) {
            const std::string name = item.path().filename().string();
            if (name.rfind("shown-", 0) != 0 || name.ends_with(".part"))
                continue;
            std::ifstream file(item.path());
            std::vector<std::string> arguments;
            for (std::string line; std::getline(file, line);)
                arguments.push_back(line);
            runs.push_back(std::move(arguments));
        }
        std::sort(runs.begin(), runs.end());
        return runs;
    }

private:
    std::filesystem::path folder_;
    bool hadPath_ = false;
    std::string oldPath_;
};
