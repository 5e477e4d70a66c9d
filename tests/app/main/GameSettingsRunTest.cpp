/*
 * Checks how settings reach a running game in two ways: inside the test process, by swapping the
 * current GameSettings and playing two frames, and from outside, by starting the game binary
 * through the shell. An outside run is judged by its exit status and by its stderr, which RunGame
 * sends to a file in the scratch folder and reads back before it returns. The runs of one test
 * share that folder, so a settings file written for one run is still there for the next.
 */
#include "core/GameSettings.h"
#include "e2e/PlaySession.h"
#include "platform/engine/system/Application.h"
#include "score/DataManager.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

// Registers settings for one test and puts the built-in ones back after it.
class CurrentSettings {
public:
    explicit CurrentSettings(const std::string& json)
    {
        GameSettings::SetCurrent(GameSettings::BuiltIn().With(json).Value().settings);
    }
    ~CurrentSettings() { GameSettings::SetCurrent(GameSettings::BuiltIn()); }
};

TEST(GameSettingsRun, TheGameTakesItsIdsAndVersionFromTheCurrentSettings)
{
    // Declared first, so destroyed last: the session and its data folder are gone before the
    // built-in settings come back.
    const CurrentSettings settings(R"({"applicationId": "com.example.other", "version": "9.8.7",
        "leaderboardAndroid": "android.board", "leaderboardIOS": "ios.board"})");
    TempDataDir data;
    PlaySession play(data.path());
    play.Frames(2);
    EXPECT_EQ(engine::Application::identifier(), "com.example.other");
    EXPECT_EQ(engine::Application::version(), "9.8.7");
    ASSERT_TRUE(DataManager::instance());
    EXPECT_EQ(DataManager::instance()->leaderboardAndroid, "android.board");
    EXPECT_EQ(DataManager::instance()->leaderboardIOS, "ios.board");
}

struct GameRun {
    int status = -1;
    std::string err;
};

// The game binary for a few headless frames, with this config folder and arguments.
GameRun RunGame(const std::filesystem::path& config, const std::string& arguments, const std::filesystem::path& scratch)
{
    const auto errFile = scratch / "stderr.txt";
    // The paths are quoted so that blanks in them survive the shell. The arguments go in bare, as
    // they may be several words, so a caller quotes the paths inside them.
    const std::string command = "XDG_CONFIG_HOME='" + config.string() + "' '" + OMBREL_GAME_BINARY +
        "' --headless --frames 3 --data-dir '" + scratch.string() + "' " + arguments + " >/dev/null 2>'" +
        errFile.string() + "'";
    GameRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    // Going on from at + 1 also counts matches that overlap: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(GameSettingsRun, BadSettingsFilesAreReportedAndTheGameStillRuns)
{
    TempDataDir scratch;
    const std::filesystem::path config = scratch.path() / "config";
    std::filesystem::create_directories(config / "Ombrel");

    const GameRun clean = RunGame(config, "", scratch.path());
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.err.find("[Settings]"), std::string::npos) << "no file of the player's, nothing to say:\n" << clean.err;

    const auto userFile = config / "Ombrel" / "settings.json";
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the game starts.
    std::ofstream(userFile) << R"({"storageUrl": 5, "analyticUrl": ""})";
    const GameRun user = RunGame(config, "", scratch.path());
    EXPECT_EQ(user.status, 0) << user.err;
    EXPECT_EQ(Count(user.err, "[error] [Settings] " + userFile.string() + ": 'storageUrl' must be a string"), 1)
        << user.err;
    EXPECT_EQ(Count(user.err, "[warning] [Settings] " + userFile.string() + ": unknown key 'analyticUrl'"), 1) << user.err;

    const auto given = scratch.path() / "given.json";
    std::ofstream(given) << "{ not json";
    const GameRun replaced = RunGame(config, "--settings '" + given.string() + "'", scratch.path());
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(Count(replaced.err, "[error] [Settings] " + given.string() + ": not valid JSON"), 1) << replaced.err;
    // The player's bad file is still in place, so its absence from stderr shows that --settings
    // replaces it rather than adding to it.
    EXPECT_EQ(replaced.err.find(userFile.string()), std::string::npos) << "the player's file is not read:\n"
                                                                       << replaced.err;
}

}
