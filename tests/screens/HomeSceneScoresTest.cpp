/*
 * Presses the home screen's scores button and reads what comes up: on the Linux desktop the table
 * of the best games from a file, on phones the question to sign in, and on WebGL a toast that the
 * feature is not available. Games are put in the file through ScoreTableFile, and the button reads
 * it again at each press. PressScores first clears the recorded events, clips and log lines, so
 * what a test then finds there comes from that press alone.
 */
#include "screens/HomeControllerFixture.h"

#include "platform/services/games/ScoreTableFile.h"
#include "support/NoDescriptorsLeft.h"

#include <fstream>

using engine::LogType;
using engine::RuntimePlatform;
using services::ScoreTableFile;

namespace {

class HomeSceneScoresTest : public HomeControllerTest {
protected:
    // Needs an open screen with its buttons. It leaves the toast and the table as they are, so a
    // test that presses twice hides them itself.
    void PressScores()
    {
        analytics->calls.clear();
        backend.ClearPlayedClips();
        log.Clear();
        home->btnLeaderboard->onClick.Invoke();
    }
    // The labels of a row: rank, score, date, tile.
    std::vector<std::string> Row(std::size_t i) const
    {
        // Rows are counted from 0 while the rank label starts at 1. The texts are read whether or
        // not the row is shown, so RowsShown has to say how many of them count.
        const ScoreTablePopup::Row& row = scoreTable->rows[i];
        return {row.rank->text, row.score->text, row.date->text, row.tile->text};
    }
    // Looks at the whole chain of parents, so a hidden table counts as no rows even if the row
    // objects themselves are on.
    std::size_t RowsShown() const
    {
        std::size_t shown = 0;
        for (const auto& row : scoreTable->rows)
            shown += row.row->activeInHierarchy() ? 1 : 0;
        return shown;
    }
};

TEST_F(HomeSceneScoresTest, OnTheDesktopScoresOpensTheTableOfTheBestGames)
{
    const ScoreTableFile file = ScoreTableFile::InDataFolder();
    // Recorded out of order on purpose: the 480 game comes second and has to rank first. Of the
    // two games with 120 points, the one recorded first, which also has the earlier date, is
    // expected ahead.
    file.Record({120, "2027-01-02", 32});
    file.Record({480, "2027-01-04", 128});
    file.Record({120, "2027-01-03", 16});
    Open(RuntimePlatform::LinuxPlayer);
    ASSERT_FALSE(scoreTable->IsShowed());

    PressScores();
    EXPECT_EQ(Events(), std::vector<std::string>{"home_click_leaderboard"});
    EXPECT_TRUE(log.Contains(LogType::Log, "btnLeaderBoard_click"));
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_FALSE(toast->gameObject()->activeSelf()) << "no 'not available' any more";
    ASSERT_TRUE(scoreTable->IsShowed());
    EXPECT_EQ(RowsShown(), 3u);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"1", "480", "2027-01-04", "128"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"2", "120", "2027-01-02", "32"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"3", "120", "2027-01-03", "16"}));
    EXPECT_FALSE(scoreTable->noGames->activeInHierarchy());
}

TEST_F(HomeSceneScoresTest, AnEmptyTableSaysSoAndAnUnreadableOneIsToldInTheToast)
{
    Open(RuntimePlatform::LinuxPlayer);
    // No game has been recorded yet, and that is not an error: the table opens with its note and
    // no rows.
    PressScores();
    ASSERT_TRUE(scoreTable->IsShowed());
    EXPECT_EQ(RowsShown(), 0u);
    EXPECT_TRUE(scoreTable->noGames->activeInHierarchy());
    scoreTable->Hide();

    // Opened again, it shows the file as it is now.
    ScoreTableFile::InDataFolder().Record({64, "2027-01-04", 16});
    PressScores();
    EXPECT_EQ(RowsShown(), 1u);
    EXPECT_FALSE(scoreTable->noGames->activeInHierarchy());
    scoreTable->Hide();

    // UBSan checks a virtual call's type through a descriptor of its own the first time:
    // the toast's call is made once while descriptors are still there.
    HomeSceneController::ShowToast("warm-up");
    // Put away again, so that an active toast below can only come from the press.
    toast->gameObject()->SetActive(false);
    {
        // Held for the press alone and released before the checks. The file is there with one game
        // in it, so the read fails for want of a descriptor and not because the file is missing.
        NoDescriptorsLeft noDescriptors;
        PressScores();
    }
    EXPECT_FALSE(scoreTable->IsShowed());
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_EQ(toast->text->text, HomeSceneController::scoresUnreadable);
}

TEST_F(HomeSceneScoresTest, PhonesAndTheWebKeepTheGamesServicesButton)
{
    const struct {
        RuntimePlatform platform;
        bool asksToSignIn;
        std::string toast;
    } cases[] = {
        {RuntimePlatform::Android, true, ""},
        {RuntimePlatform::IPhonePlayer, true, ""},
        {RuntimePlatform::WebGLPlayer, false, "This feature isn't available on your device!"},
    };
    // A game is in the file, so the table stays closed because of the platform and not for lack of
    // something to show.
    ScoreTableFile::InDataFolder().Record({480, "2027-01-04", 128});
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToString(c.platform));
        Open(c.platform);
        // The fixture builds this dialog active, so it is hidden first for the press to bring it
        // up.
        home->popupScript->confirmLogin->SetActive(false);
        PressScores();
        EXPECT_EQ(Events(), std::vector<std::string>{"home_click_leaderboard"}) << "once, as the games service's";
        EXPECT_EQ(Clicks(), 1u);
        EXPECT_EQ(home->popupScript->confirmLogin->activeSelf(), c.asksToSignIn);
        EXPECT_EQ(toast->gameObject()->activeSelf() ? toast->text->text : "", c.toast);
        EXPECT_FALSE(scoreTable->IsShowed());
    }
}

TEST_F(HomeSceneScoresTest, WithoutItsTableTheDesktopsScoresButtonSaysSo)
{
    Open(RuntimePlatform::LinuxPlayer);
    // Taken away after the screen has opened, so it is the press that meets the missing table and
    // logs it.
    home->scoreTable = nullptr;
    PressScores();
    EXPECT_TRUE(log.Contains(LogType::Error, "[HomeSceneController] scoreTable is not set: no score table"));
}

}
