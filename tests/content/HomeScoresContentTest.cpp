/*
 * Records games in the score table's file, opens the table from the leaderboard button and checks
 * its layout, its contents and how it is closed. The layout test reloads the home screen at each
 * window size and measures cells, close button and text heights against the panel. The other test
 * records no game, so it sees the empty table's notice, and then checks that clicks do not reach
 * the play button until the table is shut.
 */
#include "content/HomeContentFixture.h"

#include "platform/services/games/ScoreTableFile.h"
#include "screens/HomeSceneController.h"

namespace {

using engine::GameObject;
using engine::RuntimePlatform;
using services::ScoreTableFile;

// The desktop's score table as the home screen builds it, full of games.
class HomeScoresContentTest : public HomeContentTest {
protected:
    // Records twelve games, two more than the ten rows checked. Scores fall by 1111 from 99999 and
    // tiles cycle through 1024, 512, 256 and 128, so a row's content can be worked out: i = 9
    // gives 90000, 2027-12-19 and 512.
    void FillTable()
    {
        const ScoreTableFile file = ScoreTableFile::InDataFolder();
        for (int i = 0; i < 12; ++i)
            file.Record({99999 - i * 1111, "2027-12-" + std::to_string(10 + i), 1024 >> (i % 4)});
    }
};

TEST_F(HomeScoresContentTest, TheTableIsReadableAndInsideItsPanelAtEveryWindowSize)
{
    FillTable();
    for (const auto& [width, height] : {std::pair{270, 480}, std::pair{720, 1280}, std::pair{1440, 2560}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        backend.Resize(width, height);
        Open();
        Click("btnLeaderboard");
        GameObject* table = Named("scoreTable");
        ASSERT_TRUE(table->activeInHierarchy());
        const auto panel = engine::UiButtons::BoxOnScreen(*table->transform()->Find("Panel")->gameObject());
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->left >= 0 && panel->top >= 0 && panel->right <= width && panel->bottom <= height);

        // Each cell of the ten rows is inside the panel, and no two rows overlap.
        float previousBottom = panel->top;
        for (int row = 1; row <= 10; ++row) {
            SCOPED_TRACE(row);
            for (const char* column : {"Rank", "Score", "Date", "Tile"}) {
                const auto box = engine::UiButtons::BoxOnScreen(*Named(column + std::to_string(row)));
                ASSERT_TRUE(box) << column;
                EXPECT_TRUE(box->left >= panel->left && box->right <= panel->right) << column;
                // Every cell must start at or below the bottom of the Score cell in the row above;
                // the first row is held against the panel's top.
                EXPECT_GE(box->top, previousBottom) << column;
            }
            previousBottom = engine::UiButtons::BoxOnScreen(*Named("Score" + std::to_string(row)))->bottom;
        }
        const auto close = engine::UiButtons::BoxOnScreen(*Named("btnCloseScores"));
        ASSERT_TRUE(close);
        EXPECT_GE(close->top, previousBottom);
        EXPECT_LE(close->bottom, panel->bottom);

        // Every letter of the table is drawn at least 11 pixels high, and above the screen's buttons.
        int texts = 0;
        for (const engine::DrawCommand& command : backend.lastFrame()->commands)
            if (command.kind == engine::DrawCommand::Kind::Text && !command.text.empty() &&
                IsUnder(command.source, table)) {
                EXPECT_GE(command.fontSize, 11.0f) << command.text;
                ++texts;
            }
        // The sum is 46, with 10 rows x 4 columns giving the 40; further texts are allowed.
        EXPECT_GE(texts, 1 + 4 + 40 + 1) << "the title, the heads, ten rows and the close button";
        EXPECT_GT(DrawnAt(table).first, DrawnAt(Named("btnPlay")).second);
    }
    // rows counts from 0 while ranks count from 1, so rows[9] is rank 10 with 99999 - 9999 =
    // 90000.
    auto* scores = HomeSceneController::instance()->scoreTable.Get();
    EXPECT_EQ(scores->rows[0].score->text, "99999");
    EXPECT_EQ(scores->rows[0].date->text, "2027-12-10");
    EXPECT_EQ(scores->rows[0].tile->text, "1024");
    EXPECT_EQ(scores->rows[9].rank->text, "10");
    EXPECT_EQ(scores->rows[9].score->text, std::to_string(99999 - 9 * 1111));
}

TEST_F(HomeScoresContentTest, TheTableTakesTheClicksBehindItAndItsButtonOrTheBackKeyShutsIt)
{
    Open();
    Click("btnLeaderboard");
    GameObject* table = Named("scoreTable");
    ASSERT_TRUE(table->activeInHierarchy());
    EXPECT_TRUE(Named("noGames")->activeInHierarchy()) << "no game played yet";
    // Hitting nothing is accepted as well as hitting the table; what must not turn up is the play
    // button.
    EXPECT_TRUE(HitAt(*CentreOf(Named("btnPlay"))) == nullptr || IsUnder(HitAt(*CentreOf(Named("btnPlay"))), table));
    ClickAt(*CentreOf(Named("btnPlay")));
    EXPECT_EQ(engine.activeSceneName(), SceneName::homeScene);

    Click("btnCloseScores");
    EXPECT_FALSE(table->activeInHierarchy());

    // The back key closes the table first; only the next press asks whether to quit.
    Click("btnLeaderboard");
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(table->activeInHierarchy());
    EXPECT_FALSE(Named("confirmQuit")->activeInHierarchy());
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(Named("confirmQuit")->activeInHierarchy());
    // The question has to go first, as its backdrop would otherwise take the click on play.
    Click("btnNoConfirm");
    Click("btnPlay");
    EXPECT_EQ(engine.activeSceneName(), SceneName::playScene);
}

}
