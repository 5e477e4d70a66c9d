#include "e2e/GameProcess.h"
#include "platform/io/AtomicFile.h"
#include "score/record/PlayerData.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What a regular file holds; nothing for anything else (reading a directory throws).
std::string Contents(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return {};
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file of the data folder, with a sound copy of it whose values the game would show.
struct DataFile {
    std::string name;
    std::size_t cap;
    std::function<void(const fs::path&)> writeSound;
    // Whether the run's output or files show the sound copy's values.
    std::function<bool(const GameProcess&, const fs::path& dataDir)> showsSound;
};

const DataFile save{"playerInfor.dat", 1024 * 1024,
    [](const fs::path& path) {
        PlayerData record;
        record.hightScore = 500;
        record.currScore = 30;
        record.dataCell = serialization::Int32Grid(8, 6);
        (*record.dataCell)(0, 0) = 2;
        io::AtomicFile::Write(path.string(), WritePlayerData(record));
    },
    [](const GameProcess& run, const fs::path&) {
        const auto summary = nlohmann::json::parse(run.out, nullptr, false);
        return summary.is_object() && summary.value("highScore", -1) == 500;
    }};

const DataFile prefs{"prefs.json", 1024 * 1024,
    [](const fs::path& path) {
        std::ofstream(path) << R"({"ints":{"isfirsttime":0,"music":1,"marker":7},"floats":{},"strings":{}})";
    },
    [](const GameProcess&, const fs::path& dataDir) {
        return Contents(dataDir / "prefs.json").find("\"marker\"") != std::string::npos;
    }};

// Ids go on from the last one given out: a schedule that was read brings the next one.
const DataFile schedule{"notifications.json", 256 * 1024,
    [](const fs::path& path) {
        std::ofstream(path) << R"({"lastId":7,"notifications":[{"id":7,"title":"Outside","body":"B",)"
                               R"("group":"reminder_channel1","deliveryTimeMs":4102444800000}]})";
    },
    [](const GameProcess& run, const fs::path&) {
        return run.err.find("Setup new notification: Id 8\n") != std::string::npos;
    }};

enum class Odd { Directory, Fifo, LinkOutside, Oversized, ModeNone };

const char* Name(Odd odd)
{
    switch (odd) {
    case Odd::Directory: return "a directory";
    case Odd::Fifo: return "a FIFO";
    case Odd::LinkOutside: return "a link to a sound file outside";
    case Odd::Oversized: return "a file over its cap";
    case Odd::ModeNone: return "a sound file of mode 000";
    }
    return "";
}

void Make(Odd odd, const DataFile& file, const fs::path& path, const fs::path& outside)
{
    switch (odd) {
    case Odd::Directory:
        fs::create_directory(path);
        std::ofstream(path / "inside") << "x";
        break;
    case Odd::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Odd::LinkOutside:
        file.writeSound(outside / file.name);
        fs::create_symlink(outside / file.name, path);
        break;
    case Odd::Oversized: std::ofstream(path) << std::string(file.cap + 1, ' '); break;
    case Odd::ModeNone:
        file.writeSound(path);
        fs::permissions(path, fs::perms::none);
        break;
    }
}

// The odd thing, where the game kept it aside: still what it was.
bool StillWhatItWas(Odd odd, const DataFile& file, const fs::path& aside)
{
    const fs::file_status status = fs::symlink_status(aside);
    switch (odd) {
    case Odd::Directory: return fs::is_directory(status) && fs::exists(aside / "inside");
    case Odd::Fifo: return fs::is_fifo(status);
    case Odd::LinkOutside: return fs::is_symlink(status);
    case Odd::Oversized: return fs::is_regular_file(status) && fs::file_size(aside) == file.cap + 1;
    case Odd::ModeNone: return fs::is_regular_file(status);
    }
    return false;
}

std::vector<fs::path> KeptAside(const fs::path& dataDir, const std::string& name)
{
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dataDir))
        if (entry.path().filename().string().starts_with(name + ".corrupt-"))
            aside.push_back(entry.path());
    return aside;
}

int LinesNaming(const std::string& output, const std::string& text)
{
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.find(text) != std::string::npos;
    return count;
}

// One run of the game with the odd thing at the file's name.
void StartWith(const DataFile& file, Odd odd)
{
    const TempDataDir data;
    const TempDataDir outside;
    const fs::path path = data.path() / file.name;
    Make(odd, file, path, outside.path());
    const GameProcess run = GameProcess::Run(OMBREL_GAME_BINARY,
        {"--headless", "--verbose", "--frames", "30", "--data-dir", data.path().string()}, outside.path(),
        std::chrono::seconds(30));
    ASSERT_FALSE(run.timedOut) << "the game waited on it";
    EXPECT_EQ(run.status, 0) << run.err;

    const bool read = odd == Odd::ModeNone && ::geteuid() == 0;
    EXPECT_EQ(file.showsSound(run, data.path()), read) << run.out << run.err;
    const auto aside = KeptAside(data.path(), file.name);
    if (read) {
        EXPECT_TRUE(aside.empty());
        return;
    }
    ASSERT_EQ(aside.size(), 1u) << run.err;
    EXPECT_TRUE(StillWhatItWas(odd, file, aside[0]));
    EXPECT_EQ(LinesNaming(run.out + run.err, aside[0].string()), 1) << run.err;
    // The game wrote a fresh file of its own at the name.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    if (odd == Odd::LinkOutside) {
        const TempDataDir sound;
        file.writeSound(sound.path() / file.name);
        EXPECT_EQ(Contents(outside.path() / file.name), Contents(sound.path() / file.name))
            << "what the link led to is left alone";
    }
}

}

// Whatever stands at the name of the save, the preferences or the reminder schedule,
// the game starts, never waits on it, and runs on the defaults with the odd thing kept
// aside and one line saying so. Root reads a file whatever its mode: then the file is
// simply read.
TEST(OddDataFiles, TheGameStartsOnTheDefaultsAndKeepsTheOddThingAside)
{
    for (const DataFile* file : {&save, &prefs, &schedule})
        for (const Odd odd : {Odd::Directory, Odd::Fifo, Odd::LinkOutside, Odd::Oversized, Odd::ModeNone}) {
            SCOPED_TRACE(file->name + " is " + Name(odd));
            StartWith(*file, odd);
        }
}
