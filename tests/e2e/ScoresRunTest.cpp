// The desktop's scores through the game binary, headless, played by script: a game
// that beats the best says so, lands in the score table on disk and shows there.
#include "e2e/GameProcess.h"
#include "e2e/SavedBoard.h"
#include "platform/services/games/ScoreTable.h"
#include "support/StandInPrograms.h"
#include "support/TempDataDir.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

class ScoresRun : public ::testing::Test {
protected:
    ScoresRun() { programs.Add("xdg-user-dir", data.path().string()); }

    // Runs the game with a fixed seed, so that a script meets the same conditions each time.
    // Script and settings go in as files in the data folder; without settings the --settings
    // option is left out.
    GameProcess Play(const std::string& script, const std::string& scene, const std::string& settings = "")
    {
        const auto file = data.path() / "script.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args{"--headless", "--seed", "3", "--scene", scene, "--data-dir", data.path().string(),
            "--script", file.string()};
        if (!settings.empty()) {
            const auto settingsFile = data.path() / "settings-test.json";
            std::ofstream(settingsFile) << settings;
            args.insert(args.end(), {"--settings", settingsFile.string()});
        }
        return GameProcess::Run(OMBREL_GAME_BINARY, args, data.path());
    }

    // Gives an empty string for a file that cannot be opened. Parsing that as JSON throws, so a
    // missing score table fails the test.
    std::string Read(const std::filesystem::path& path) const
    {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempDataDir data;
    StandInPrograms programs;
};

TEST_F(ScoresRun, ARecordGameSaysNewBestAndTopsTheScoreTableOnDiskAndOnScreen)
{
    // The running score of 40 already beats the best of 10. The script's two taps move the 512 at
    // (0, 0) into the empty cell (0, 1); nothing merges, so the game ends with 40 points and 512
    // as its largest tile.
    WriteReturningPlayer(data.path(), OneMoveFromTheEnd(), 40, 10);
    const GameProcess run = Play(R"(
tap 0 0
tap 0 1
wait 3
expect shown gameOverController
expect text lblScoreFinished Score: 40
expect shown lblNewBest
expect text lblNewBest New best!
expect text Best 10
click btnHomeGameOver
frames 3
expect scene HomeScene
click btnLeaderboard
expect shown scoreTable
expect hidden noGames
expect text Rank1 1
expect text Score1 40
expect text Tile1 512
expect hidden Row2
key escape
expect hidden scoreTable
expect hidden confirmQuit
click btnLeaderboard
click btnCloseScores
expect hidden scoreTable
quit
)",
        "PlayScene");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto table = nlohmann::json::parse(Read(data.path() / "scores.json"));
    ASSERT_EQ(table["games"].size(), 1u) << table.dump();
    EXPECT_EQ(table["games"][0]["score"], 40);
    EXPECT_EQ(table["games"][0]["tile"], 512);
    EXPECT_EQ(table["games"][0]["date"], services::ScoreTable::LocalDate(std::chrono::system_clock::now()));

    // The next game, below the best, is second and says nothing new.
    WriteReturningPlayer(data.path(), OneMoveFromTheEnd(), 25, 40);
    // Only the player record and the preferences were rewritten, so scores.json still holds the
    // first game. The table therefore lists 40 and then 25, and 25 against a best of 40 leaves
    // lblNewBest hidden.
    const GameProcess again = Play(R"(
tap 0 0
tap 0 1
wait 3
expect shown gameOverController
expect hidden lblNewBest
click btnHomeGameOver
frames 3
click btnLeaderboard
expect text Score1 40
expect text Score2 25
quit
)",
        "PlayScene");
    ASSERT_EQ(again.status, 0) << again.err << again.out;
}

TEST_F(ScoresRun, DesktopLinksFollowTheSettings)
{
    programs.Add("xdg-open");
    const GameProcess run = Play(R"(
frames 2
expect hidden btnRate
expect shown btnPrivacyPolicy
click btnStore
quit
)",
        "HomeScene", R"({"storeUrlDesktop": "", "moreGamesUrlDesktop": "https://games.example/maker",
        "privacyPolicyUrl": "https://games.example/privacy"})");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto record = programs.AwaitRecord("xdg-open", [] {});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->second, "https://games.example/maker");
}
}
