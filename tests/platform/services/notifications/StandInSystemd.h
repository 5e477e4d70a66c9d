#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Stand-ins for the user service manager's programs (systemctl, systemd-run) and a
// notify-send that answers: scripts in one folder that append their arguments to
// "<name>.runs" there, one run a line (arguments separated by the unit separator;
// the runs the tests make follow each other), print the given answer and exit
// with the given status. A "systemd/private" file in the same folder stands for
// the user manager's socket.
class StandInSystemd {
public:
    explicit StandInSystemd(const std::filesystem::path& folder) : folder_(folder / "bin")
    {
        std::filesystem::create_directories(folder_ / "systemd");
        std::ofstream(folder_ / "systemd" / "private");
        Add("systemctl");
        Add("systemd-run");
    }

    void Add(const std::string& name, const std::string& answer = "", int status = 0) const
    {
        const std::filesystem::path script = folder_ / name;
        std::ofstream(script) << "#!/bin/sh\n"
                              << "{ printf '%s\\037' \"$@\"; printf '\\n'; } >> '" << Runs(name).string() << "'\n"
                              << "printf '%s' '" << answer << "'\n"
                              << "exit " << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    const std::filesystem::path& Bin() const { return folder_; }
    // The folder to give as XDG_RUNTIME_DIR: it holds "systemd/private".
    const std::filesystem::path& RuntimeDir() const { return folder_; }
    std::filesystem::path Program(const std::string& name) const { return folder_ / name; }
    std::filesystem::path Runs(const std::string& name) const { return folder_ / (name + ".runs"); }

    // The runs so far, in order, each as its arguments.
    std::vector<std::vector<std::string>> RunsOf(const std::string& name) const
    {
        std::vector<std::vector<std::string>> runs;
        std::ifstream file(Runs(name));
        for (std::string line; std::getline(file, line);) {
            std::vector<std::string> arguments;
            std::size_t start = 0;
            for (std::size_t end; (end = line.find('\x1f', start)) != std::string::npos; start = end + 1)
                arguments.push_back(line.substr(start, end - start));
            runs.push_back(std::move(arguments));
        }
        return runs;
    }

private:
    std::filesystem::path folder_;
};
