#include "platform/io/DataFolderLock.h"
#include "support/TempDataDir.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string output; // standard output and error, through a pipe
};

// Runs the game from a shell, whose `prefix` (a ulimit, say) applies to the game alone;
// its output comes through a pipe, which no file size limit stops.
GameRun Game(const std::string& arguments, const fs::path& scratch, const std::string& prefix = "")
{
    const std::string command = prefix + " XDG_CONFIG_HOME='" + (scratch / "no-config").string() + "' exec '" +
        OMBREL_GAME_BINARY + "' " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = ::popen(("/bin/sh -c \"" + command + "\"").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Every file of the folder with its bytes, to see that nothing changed.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(file), {});
    }
    return contents;
}

// Another copy of the game, standing in as a process of its own that holds the
// folder's lock until it is killed.
pid_t HoldTheLock(const fs::path& folder)
{
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        auto lock = io::DataFolderLock::Take(folder.string());
        const char told = lock ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &told, 1);
        while (true)
            ::pause();
    }
    char told = 0;
    EXPECT_EQ(::read(ready[0], &told, 1), 1);
    EXPECT_EQ(told, 'y');
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
}

// A second copy on the same folder says so, exits with its own status and leaves
// every file alone; once the first is gone (killed: the kernel drops its lock) the
// game plays from the folder again.
TEST(DataFolderRun, ASecondCopyLeavesTheFolderAloneAndAKilledCopyNeverBlocks)
{
    TempDataDir data;
    const std::string folder = "--data-dir '" + data.path().string() + "'";
    ASSERT_EQ(Game("--headless --autoplay --seed 5 " + folder, data.path()).status, 0);
    const auto before = Contents(data.path());

    const pid_t first = HoldTheLock(data.path());
    const GameRun second = Game("--headless --autoplay --seed 6 " + folder, data.path());
    EXPECT_EQ(second.status, 3) << second.output;
    EXPECT_NE(second.output.find("Ombrel is already running on " + data.path().string()), std::string::npos)
        << second.output;
    EXPECT_EQ(Contents(data.path()), before);

    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    const GameRun third = Game("--headless --frames 10 " + folder, data.path());
    EXPECT_EQ(third.status, 0) << third.output;
}

// Saves that cannot be written (a file size limit stands in for a full disk) are
// counted in the summary, and a run whose last save failed does not end as a success.
TEST(DataFolderRun, ARunWhoseSavesFailSaysSoAndExitsWithAFailure)
{
    TempDataDir data;
    const GameRun run = Game("--headless --autoplay --seed 3 --data-dir '" + data.path().string() + "'", data.path(),
        "ulimit -f 0;");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("the game could not be saved when it ended"), std::string::npos) << run.output;
    const std::size_t summary = run.output.find("{\"frames\"");
    ASSERT_NE(summary, std::string::npos) << run.output;
    const auto json = nlohmann::json::parse(run.output.substr(summary, run.output.find('\n', summary) - summary));
    EXPECT_GT(json["saveErrors"].get<int>(), 0);
    EXPECT_FALSE(fs::exists(data.path() / "playerInfor.dat"));
}

}
