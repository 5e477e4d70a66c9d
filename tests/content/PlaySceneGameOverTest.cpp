/*
 * Checks how a finished game looks and behaves on the play screen. OpenFullBoard plants a saved
 * record in a data manager that outlives its scene, then opens the play screen, which loads that
 * record and finds no move left. The tests go on from the shown popup: its labels and their
 * places, the score table, the reset button, and mouse and keyboard input that must not reach the
 * board beneath. The last test opens an ordinary game and looks at the toast alone.
 */
#include "content/PlaySceneContentFixture.h"

#include "score/DataManager.h"
#include "score/record/PlayerData.h"
#include "score/ScoreController.h"
#include "screens/GameOverController.h"
#include "platform/services/games/ScoreTableFile.h"
#include "support/ScopedWallClock.h"

#include <string>

namespace {

using engine::ScreenBox;

// A saved game on a full board where no tile touches its equal, kept from an earlier
// screen: the play screen finds the game over as soon as the board waits for the player.
class PlaySceneGameOverTest : public PlaySceneContentTest {
protected:
    void OpenFullBoard(int score, int width = 720, int height = 1280, int best = 0)
    {
        // The scene builder takes copies of the numbers, since it stays registered after this
        // function has returned.
        engine.RegisterScene("Saved", [score, best] {
            auto* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            // Keeps the data manager alive through the load of the play screen; otherwise the
            // record would go with this scene.
            data->isDontDestroy = true;
            PlayerData record;
            serialization::Int32Grid grid(BoardScript::rowCount, BoardScript::columnCount);
            // Neighbours differ by 1, 2, 3 or 4 steps of six values, so never match.
            for (int r = 0; r < BoardScript::rowCount; ++r)
                for (int c = 0; c < BoardScript::columnCount; ++c)
                    grid(r, c) = 1 << ((c + 3 * r) % 6);
            record.dataCell = grid;
            record.currScore = score;
            record.hightScore = best;
            data->playerData() = record;
        });
        engine.LoadSceneNow("Saved");
        Frames(1, frame);
        Open(width, height);
        // Waits up to 60 frames, one second, and stops early once the popup shows. Running out of
        // frames is not reported here, so the callers assert GameOverShown themselves.
        for (int frames = 0; frames < 60 && !GameOverShown(); ++frames)
            Frames(1, frame);
    }

    // Goes through the controller, so it may be called only after Open has set it.
    GameOverController* GameOver() const { return controller->popupScript->gameOverController; }
    bool GameOverShown() const { return GameOver()->IsShowed(); }
};

TEST_F(PlaySceneGameOverTest, AFinishedGameShowsThePopupWithTheScoreOnScreenAndTheBoardCannotBePlayedUnderIt)
{
    OpenFullBoard(37, 270, 480);
    ASSERT_TRUE(GameOverShown());
    EXPECT_TRUE(engine.FindObjectOfType<BoardScript>()->isFinishedGame);
    EXPECT_EQ(GameOver()->lblScoreFinished->text, "Score: 37");
    for (const engine::Button* button :
        {controller->btnHomeGameOver.Get(), controller->btnResetGameOver.Get(), controller->btnShareGameOver.Get()}) {
        SCOPED_TRACE(button->gameObject()->name);
        const auto box = Box(button);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->left >= 0 && box->top >= 0 && box->right <= 270 && box->bottom <= 480);
    }

    // A tap on a tile under the popup, and a drag from one to another.
    backend.ClearPlayedClips();
    const BoardScript* board = engine.FindObjectOfType<BoardScript>();
    ClickAt(CellOnScreen(4, 2));
    const engine::Vector2 from = CellOnScreen(2, 1);
    const engine::Vector2 to = CellOnScreen(5, 4);
    // Press, move and release get a frame each, so that the board would see a whole drag if input
    // reached it.
    backend.MouseDown(from.x, from.y);
    Frames(1, frame);
    backend.MouseMove(to.x, to.y);
    Frames(1, frame);
    backend.MouseUp(to.x, to.y);
    Frames(1, frame);
    EXPECT_EQ(board->GetStartNode(), nullptr) << "no tile picked";
    EXPECT_TRUE(backend.playedClips().empty());
    EXPECT_TRUE(GameOverShown());
}

TEST_F(PlaySceneGameOverTest, ABeatenBestSaysNewBestInThePopupAtTheSmallestWindowAndTheTableKeepsTheGame)
{
    // Must be in place before the game ends, which happens inside OpenFullBoard: the table entry
    // checked at the end carries this day.
    const ScopedWallClock clock(std::chrono::sys_days{std::chrono::year{2027} / 1 / 4}, std::chrono::hours(0));
    // The score of 37 beats the saved best of 30.
    OpenFullBoard(37, 270, 480, 30);
    ASSERT_TRUE(GameOverShown());
    const engine::GameObject* newBest = GameOver()->lblNewBest.Get();
    ASSERT_TRUE(newBest && newBest->activeInHierarchy());
    const auto* label = newBest->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(label->text, "New best!");
    EXPECT_EQ(GameOver()->lblScoreFinished->text, "Score: 37");
    EXPECT_EQ(engine.FindObjectOfType<ScoreController>()->lblHightScore->text, "30")
        << "the best label changes only with the next game";
    // Inside the panel, clear of the score above and the buttons below.
    const auto box = Box(label);
    const auto panel = engine::UiButtons::BoxOnScreen(*GameOver()->gameObject()->transform()->Find("Panel")->gameObject());
    const auto score = Box(GameOver()->lblScoreFinished.Get());
    const auto button = Box(controller->btnResetGameOver.Get());
    ASSERT_TRUE(box && panel && score && button);
    EXPECT_TRUE(box->left >= panel->left && box->right <= panel->right);
    // Pixels count from the top, so a top edge at or beyond the score's bottom edge means below
    // it.
    EXPECT_GE(box->top, score->bottom);
    EXPECT_LE(box->bottom, button->top);

    // The board's largest tile is 32 (see OpenFullBoard).
    const auto table = services::ScoreTableFile::InDataFolder().Read();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->entries(), (std::vector<services::ScoreTableEntry>{{37, "2027-01-04", 32}}));
}

TEST_F(PlaySceneGameOverTest, AGameBelowTheBestEndsWithoutNewBest)
{
    // Score and best are both 37, the edge case: an equal score is not a new best.
    OpenFullBoard(37, 720, 1280, 37);
    ASSERT_TRUE(GameOverShown());
    EXPECT_FALSE(GameOver()->lblNewBest->activeInHierarchy());
    EXPECT_EQ(services::ScoreTableFile::InDataFolder().Read()->entries().size(), 1u) << "kept all the same";
}

TEST_F(PlaySceneGameOverTest, TheResetButtonHidesThePopupAndStartsANewGame)
{
    OpenFullBoard(37);
    ASSERT_TRUE(GameOverShown());
    Click(controller->btnResetGameOver);
    EXPECT_FALSE(GameOverShown());
    // Half a second of play gives the board time to report a finished game again, which it would
    // do if the old tiles were still there.
    Frames(30, frame);
    const BoardScript* board = engine.FindObjectOfType<BoardScript>();
    EXPECT_FALSE(board->isFinishedGame);
    EXPECT_EQ(ScoreController::instance()->GetCurrScore(), 0);
    EXPECT_FALSE(GameOverShown());
}

// The keyboard's cell cursor presses a cell as the mouse would: under the popup that
// must press neither the board nor the popup's buttons lying over the cell.
TEST_F(PlaySceneGameOverTest, TheBoardsKeyboardCursorPressesNothingUnderThePopup)
{
    OpenFullBoard(37);
    ASSERT_TRUE(GameOverShown());
    backend.ClearPlayedClips();
    // Press and release take a frame each, so that repeated presses of one key count as separate
    // ones.
    const auto key = [this](engine::KeyCode code) {
        backend.KeyDown(code);
        Frames(1, frame);
        backend.KeyUp(code);
        Frames(1, frame);
    };
    // To the bottom left corner, then up and down each column in turn, pressing every cell.
    key(engine::KeyCode::LeftArrow); // the first key only shows the cursor
    for (int i = 0; i < 2; ++i)
        key(engine::KeyCode::LeftArrow);
    for (int i = 0; i < 3; ++i)
        key(engine::KeyCode::DownArrow);
    // Goes through the board in a snake: up the even columns, down the odd ones, then one step
    // right. No up or down key follows a column's last cell, so the next column starts at the end
    // where this one stopped.
    for (int column = 0; column < BoardScript::columnCount; ++column) {
        for (int row = 0; row < BoardScript::rowCount; ++row) {
            key(engine::KeyCode::Return);
            if (row + 1 < BoardScript::rowCount)
                key(column % 2 == 0 ? engine::KeyCode::UpArrow : engine::KeyCode::DownArrow);
        }
        key(engine::KeyCode::RightArrow);
    }
    // The popup's buttons are watched through their analytics events, so a press that changed
    // nothing visible would be noticed too.
    EXPECT_FALSE(Logged("gameOver_click_reset"));
    EXPECT_FALSE(Logged("gameOver_click_home"));
    EXPECT_FALSE(Logged("gameOver_click_share"));
    // Stops here if a press led to another screen, because the next check reads this screen's
    // popup.
    ASSERT_EQ(engine.activeSceneName(), "PlayScene");
    EXPECT_TRUE(GameOverShown());
    EXPECT_EQ(engine.FindObjectOfType<BoardScript>()->GetStartNode(), nullptr);
    EXPECT_TRUE(backend.playedClips().empty());
}

TEST_F(PlaySceneGameOverTest, TheToastShowsOnScreenAtTheSmallestWindow)
{
    // The toast needs no finished game, so the screen opens without a saved record.
    Open(270, 480);
    PlaySceneController::ShowToast("Not available");
    Frames(1, frame);
    const ToastScript* toast = controller->popupScript->toastScript;
    ASSERT_TRUE(Shown(toast));
    EXPECT_EQ(toast->text->text, "Not available");
    const auto box = engine::UiButtons::BoxOnScreen(*toast->gameObject());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->left >= 0 && box->top >= 0 && box->right <= 270 && box->bottom <= 480);
}

}
