/*
 * Drives the game-over popup through its controller, in a scene with a score controller and a data
 * manager, and checks what the player is told and what is stored. PlayScreen builds the scene for
 * a platform and has to run before EndGame, which sets the best and the points and opens the
 * popup. The platform decides the outcome: the Linux player can show the new-best label and enters
 * its games in the score table file, while Android does neither. The stored high score rises with
 * a better game on the phones as well.
 */
#include "screens/GameOverController.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/system/Application.h"
#include "platform/services/games/ScoreTableFile.h"
#include "score/DataManager.h"
#include "score/ScoreController.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

#include <chrono>
#include <filesystem>

namespace {

using engine::RuntimePlatform;
using services::ScoreTableEntry;
using services::ScoreTableFile;

// The game-over popup with its labels over a score and a data manager, no board.
class GameOverControllerTest : public EngineTest {
protected:
    // Sets the platform before the scene is loaded, so that components see it from their creation
    // on. The builder fills the three pointers again, so a pointer copied before a second call
    // must not be used after it.
    void PlayScreen(RuntimePlatform platform)
    {
        engine.application().platform = platform;
        // Each call a fresh screen: the last one's objects end with it.
        engine.RegisterScene("PlayScene", [this] {
            data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            score = engine::GameObject::Create("ScoreController")->AddComponent<ScoreController>();
            engine::GameObject* popup = engine::GameObject::Create("GameOver");
            gameOver = popup->AddComponent<GameOverController>();
            gameOver->lblScoreFinished =
                engine::GameObject::Create("lblScoreFinished", popup->transform())->AddComponent<engine::Text>();
            gameOver->lblNewBest = engine::GameObject::Create("lblNewBest", popup->transform());
            gameOver->scoreController = score;
            // Hidden once its children are in place, so ShowGameOver has to bring it up. The
            // label's activeInHierarchy needs an active popup too, so a popup left hidden fails
            // the new-best cases.
            popup->SetActive(false);
        });
        engine.LoadSceneNow("PlayScene");
    }

    // Puts the same best in the player data and in the shown score before the popup opens. With a
    // best of 40 and 41 points, the label is expected and 41 is stored.
    void EndGame(int best, int points)
    {
        // Stored as the best label shows it when the screen opened.
        data->playerData().hightScore = best;
        score->shownHightScore = best;
        score->currScore = points;
        gameOver->ShowGameOver();
    }

    // Reads the file afresh at each call, so the tests see what was written to disk.
    std::vector<ScoreTableEntry> Table() const { return ScoreTableFile::InDataFolder().Read()->entries(); }

    DataManager* data = nullptr;
    ScoreController* score = nullptr;
    GameOverController* gameOver = nullptr;
    // 22:00 UTC on 4 January plus three hours is 01:00 on the 5th, so a date taken in UTC would
    // differ from the local one.
    const ScopedWallClock clock{std::chrono::sys_days{std::chrono::year{2027} / 1 / 4} + std::chrono::hours(22),
        std::chrono::hours(3)};
};

TEST_F(GameOverControllerTest, TheDesktopSaysNewBestOnlyWhenTheGameBeatTheHighScore)
{
    const struct {
        const char* name;
        RuntimePlatform platform;
        int best;
        int points;
        bool newBest;
    } cases[] = {
        {"beaten on Linux", RuntimePlatform::LinuxPlayer, 40, 41, true},
        {"a first game on Linux", RuntimePlatform::LinuxPlayer, 0, 12, true},
        {"equalled", RuntimePlatform::LinuxPlayer, 40, 40, false},
        {"below", RuntimePlatform::LinuxPlayer, 40, 8, false},
        {"nothing scored", RuntimePlatform::LinuxPlayer, 0, 0, false},
        {"beaten in the Windows editor", RuntimePlatform::WindowsEditor, 40, 90, true},
        {"beaten on Android", RuntimePlatform::Android, 40, 90, false},
        {"beaten on iPhone", RuntimePlatform::IPhonePlayer, 40, 90, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScreen(c.platform);
        EndGame(c.best, c.points);
        EXPECT_EQ(gameOver->lblScoreFinished->text, "Score: " + std::to_string(c.points)) << "the score's label as it was";
        EXPECT_EQ(gameOver->lblNewBest->activeInHierarchy(), c.newBest);
        // Holds on phones too: 90 points against 40 leave 90 stored although no new best is said.
        EXPECT_EQ(data->playerData().hightScore, std::max(c.best, c.points));

        gameOver->HideGameOver();
        // The second game's best is above both earlier numbers and it scores 0, so it cannot be a
        // new best. After 41 points against 40 it runs with 42 and 0, and a label left on from the
        // first game would show here.
        EndGame(std::max(c.best, c.points) + 1, 0);
        EXPECT_FALSE(gameOver->lblNewBest->activeInHierarchy()) << "the next game over starts without it";
    }
}

TEST_F(GameOverControllerTest, TheDesktopEntersEachGameInTheScoreTablePhonesDoNot)
{
    // Android goes first, while no game has been entered, so a missing file shows that its 300
    // points were not written.
    PlayScreen(RuntimePlatform::Android);
    EndGame(0, 300);
    EXPECT_FALSE(std::filesystem::exists(ScoreTableFile::InDataFolder().path()));

    PlayScreen(RuntimePlatform::LinuxPlayer);
    // The 120 game is played before the 450 one, yet 450 is expected first: the table is ordered
    // by score and not by time.
    EndGame(300, 120);
    gameOver->HideGameOver();
    EndGame(300, 450);
    // 22:00 UTC is already the next day three hours east; no board, so no tile.
    EXPECT_EQ(Table(), (std::vector<ScoreTableEntry>{{450, "2027-01-05", 0}, {120, "2027-01-05", 0}}));
}

TEST_F(GameOverControllerTest, WithoutItsNewBestLabelTheDesktopSaysSoAndGoesOn)
{
    PlayScreen(RuntimePlatform::LinuxPlayer);
    // Taken away after the scene is built, so it is ShowGameOver that meets the null label. The
    // high score and the table entry are still expected after the logged error.
    gameOver->lblNewBest = nullptr;
    EndGame(10, 20);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "[GameOverController] lblNewBest is not set: the new best is not said"));
    EXPECT_EQ(data->playerData().hightScore, 20);
    EXPECT_EQ(Table().size(), 1u);
}

}
