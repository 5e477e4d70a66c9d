// The game's screens end to end: the game binary, headless, played through its
// script lines from the home screen, as a player goes through it.
#include "e2e/GameProcess.h"
#include "e2e/SavedBoard.h"
#include "support/StandInPrograms.h"
#include "support/TempDataDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test plays one or more scripts against the built game in a separate process, and judges it
// both by the expectations inside the script and by what the run leaves behind. The fixture owns a
// temporary data folder: a test may seed it with a saved game, starts the game on it, then looks
// at the exit status, the JSON summary on standard output, the log on standard error, the
// analytics lines, the preferences or the save. Runs within one test share that folder, which is
// how restoring is checked. The exit status has to be asserted before the summary is parsed,
// because a run stopped by its script prints none.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Counts matches that do not overlap, since each search resumes past the whole match: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would never advance.
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Four 2s, one of them far away: bringing (5, 5) to (1, 1) merges them into an 8.
const std::vector<std::vector<int>> fourTwos = {{2, 2, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 8, 0, 0}, {0, 0, 0, 0, 0, 2}};

// One data folder played by the game binary, with stand-ins for the desktop's
// programs on the PATH so that links and mail open nothing real.
class GameFlow : public ::testing::Test {
protected:
    GameFlow()
    {
        programs.Add("xdg-open");
        programs.Add("xdg-user-dir", data.path().string());
    }

    // Plays the script headless from the home screen (or the screen named).
    GameProcess Play(const std::string& script, const std::string& scene = "HomeScene")
    {
        const auto file = data.path() / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, so the script is flushed
        // and closed before the game starts reading it. A second call in the same test overwrites
        // the first script.
        std::ofstream(file) << script;
        // The seed is fixed so that the tests do not depend on a fresh random sequence for each
        // run.
        return GameProcess::Run(OMBREL_GAME_BINARY,
            {"--headless", "--verbose", "--seed", "3", "--scene", scene, "--data-dir", data.path().string(), "--script",
                file.string()},
            data.path());
    }

    // The summary line of a run that went through its whole script.
    static nlohmann::json Summary(const GameProcess& run) { return nlohmann::json::parse(run.out); }

    // The analytics events of the data folder, by name, in order.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        // A log that does not exist reads as empty text and gives no events, so an expected count
        // of 0 also holds when nothing was ever logged.
        std::istringstream lines(Read(data.path() / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }
    int EventCount(const std::string& name) const
    {
        const auto names = Events();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    nlohmann::json Save() const
    {
        // The dump tool gets its own scratch folder, which keeps its output files apart from those
        // of the game, whose scratch is the data folder itself.
        std::filesystem::create_directories(data.path() / "tool");
        const GameProcess dump = GameProcess::Run(OMBREL_SAVE_BINARY, {"dump", (data.path() / "playerInfor.dat").string()},
            data.path() / "tool");
        // This has to be an EXPECT: a fatal ASSERT returns without a value, which a function
        // returning JSON cannot do. A failed dump is therefore reported here and the caller gets a
        // null value.
        EXPECT_EQ(dump.status, 0) << dump.err;
        return dump.status == 0 ? nlohmann::json::parse(dump.out) : nlohmann::json();
    }
    nlohmann::json Prefs() const { return nlohmann::json::parse(Read(data.path() / "prefs.json")); }

    TempDataDir data;
    StandInPrograms programs;
};

TEST_F(GameFlow, HomeToPlayMovesTheMenuAndHomeAgainSavesAndPlayRestores)
{
    // The saved score is 30 and the best 50. Merging the four 2s makes an 8 and earns 8 points,
    // hence the 38 expected below, which still leaves the best at 50.
    WriteReturningPlayer(data.path(), fourTwos, 30, 50);
    const GameProcess first = Play(R"(
expect scene HomeScene
click btnPlay
frames 2
expect scene PlayScene
expect hidden help
tap 5 5
tap 1 1
wait 2
wait 1
expect moves 1
expect text Score 38
# The menu slides open, its last item sliding down past the others: its buttons do
# nothing meanwhile, the back button included.
click btnSetting
frames 1
expect shown btnBackSetting
expect hidden btnSetting
expect hidden btnShare
click btnBackSetting
frames 3
expect shown btnShare
expect hidden btnMusic
click btnShare
expect hidden btnMusic
wait 1
expect shown btnHelp
expect hidden btnSetting
# Open, the menu's catcher takes the taps meant for the board: no tile is picked.
tap 0 0
wait 1
expect hidden btnHelp
expect shown btnSetting
tap 3 3
wait 2
expect moves 1
# Opened again and closed with its back button.
click btnSetting
wait 1
click btnBackSetting
wait 1
expect hidden btnBackSetting
expect shown btnSetting
click btnSetting
wait 1
click btnHome
frames 3
expect scene HomeScene
quit
)");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Summary(first)["scene"], "HomeScene");
    EXPECT_EQ(EventCount("setting_click_share"), 0) << "pressed while the menu slid";
    EXPECT_EQ(EventCount("setting_click_home"), 1);
    const auto saved = Save();
    EXPECT_EQ(saved["currScore"], 38) << "going home saved the game";
    // Fatal, because the next lines index into the grid by row and column, which only works on an
    // array.
    ASSERT_TRUE(saved["dataCell"].is_array());
    EXPECT_EQ(saved["dataCell"][1][1], 8);
    // The tile that was tapped first has left its cell, so the save holds the board after the move
    // rather than the seeded one.
    EXPECT_EQ(saved["dataCell"][5][5], 0);

    // The next run comes back to the same game from the home screen, with no tutorial.
    const GameProcess second = Play(R"(
click btnPlay
frames 2
expect scene PlayScene
wait 1
expect text Score 38
expect text Best 50
expect hidden Hand
expect moves 0
quit
)");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Summary(second)["score"], 38);
    // The second run makes no move, so saving it again must give the very same grid. Its move
    // count starts from 0 although the score carries over.
    EXPECT_EQ(Save()["dataCell"], saved["dataCell"]);
}

TEST_F(GameFlow, OnlyTheFirstVisitToThePlayScreenShowsTheTutorial)
{
    // No player is written first: the empty data folder is what makes this a first visit. Both
    // visits happen in one run, so the flag must take effect without a restart.
    const GameProcess run = Play(R"(
click btnPlay
wait 0.5
expect scene PlayScene
expect shown Hand
key escape
frames 2
expect scene HomeScene
click btnPlay
wait 0.5
expect scene PlayScene
expect hidden Hand
)");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Prefs()["ints"]["isfirsttime"], 0);
}

TEST_F(GameFlow, AFullBoardShowsTheFinalScoreAndAResetStartsANewGameUnderTheNewBest)
{
    // The saved score of 40 already beats the best of 10, but the best is still shown as 10 until
    // the game ends. The last move earns nothing, so the final score stays 40 and becomes the new
    // best.
    WriteReturningPlayer(data.path(), OneMoveFromTheEnd(), 40, 10);
    const GameProcess run = Play(R"(
click btnPlay
frames 2
expect hidden gameOverController
expect text Best 10
tap 0 0
tap 0 1
wait 3
expect shown gameOverController
expect text lblScoreFinished Score: 40
# The menu stays shut behind the popup: its button is covered.
click btnResetGameOver
wait 1
expect hidden gameOverController
expect text Score 0
expect text Best 40
quit
)");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto summary = Summary(run);
    EXPECT_EQ(summary["highScore"], 40);
    EXPECT_EQ(summary["score"], 0);
    // The summary describes the state at the end of the run, when the new game is already under
    // way, so the earlier game over no longer shows in it.
    EXPECT_FALSE(summary["gameOver"]);
    EXPECT_EQ(EventCount("gameOver_click_reset"), 1);
    EXPECT_EQ(Save()["hightScore"], 40);
}

TEST_F(GameFlow, TheGameOverPopupLeadsHomeAndPlayThenStartsANewGame)
{
    WriteReturningPlayer(data.path(), OneMoveFromTheEnd(), 40, 10);
    const GameProcess run = Play(R"(
tap 0 0
tap 0 1
wait 3
expect shown gameOverController
click btnHomeGameOver
frames 3
expect scene HomeScene
click btnPlay
frames 3
expect hidden gameOverController
expect text Score 0
expect text Best 40
quit
)",
        "PlayScene");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EventCount("gameOver_click_home"), 1);
    const auto saved = Save();
    EXPECT_EQ(saved["hightScore"], 40);
}

TEST_F(GameFlow, TheBackKeyAsksBeforeQuittingAtHomeAndGoesHomeFromPlay)
{
    WriteReturningPlayer(data.path(), fourTwos, 30, 50);
    const GameProcess run = Play(R"(
key escape
expect shown confirmQuit
key escape
expect hidden confirmQuit
key escape
expect shown confirmQuit
click btnNoConfirm
expect hidden confirmQuit
click btnPlay
frames 2
tap 5 5
tap 1 1
wait 3
expect moves 1
key escape
frames 2
expect scene HomeScene
expect hidden confirmQuit
key escape
click btnYesConfirm
# Yes quits: nothing after it runs.
frames 30
expect scene Nowhere
)");
    // A status of 0 proves that Yes ended the run: had the script gone on, its last line would
    // have failed on a scene that does not exist.
    ASSERT_EQ(run.status, 0) << run.err;
    const auto summary = Summary(run);
    EXPECT_EQ(summary["scene"], "HomeScene");
    // Escape is pressed several times on the home screen too, but only the press on the play
    // screen may record this event.
    EXPECT_EQ(EventCount("setting_click_home"), 1) << "the play screen's back key goes home as its home button";
    EXPECT_EQ(Count(run.err, "Quit only works on mobile platforms"), 0);
    const auto saved = Save();
    EXPECT_EQ(saved["currScore"], 38);
    EXPECT_EQ(saved["dataCell"][1][1], 8);
}

TEST_F(GameFlow, AReturnWithinAMinuteOfThePlayScreenShowsNothingALaterOneAsksForAnAdvertBehindACover)
{
    // No high score yet: the play button asks for no advert.
    WriteReturningPlayer(data.path(), fourTwos, 0, 0);
    // The waits add up to place each return on its side of the minute: the first comes about 30
    // seconds after the play screen opens, the second after 30 + 1 + 30 = 61. The cover must still
    // show 0.4 seconds after that return and be gone by 0.6, so changing one wait can move a
    // return or a check across its limit.
    const GameProcess run = Play(R"(
click btnPlay
frames 2
pause
wait 30
resume
frames 1
expect hidden objAdsLoading
wait 1
pause
wait 30
resume
frames 1
expect shown objAdsLoading
wait 0.4
expect shown objAdsLoading
wait 0.2
expect hidden objAdsLoading
pause
quit
)");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "[ShowInterstitial]"), 1) << run.err;
    // The script pauses three times, and quitting during the last pause must not add a fourth
    // event.
    EXPECT_EQ(EventCount("on_application_pause"), 3) << "a run that ends paused is not paused again";
}

TEST_F(GameFlow, ALowRatingOffersTheFeedbackMailAndTheCloseButtonRemovesThePopup)
{
    const GameProcess run = Play(R"(
click btnRate
frames 1
expect shown PopupRate(Clone)
expect hidden btnFeedback
expect hidden btnSubmit
click btn02
expect shown btnFeedback
expect hidden btnSubmit
click btn03
expect shown btnFeedback
click btnFeedback
wait 1
expect shown PopupRate(Clone)
click btnClose
frames 1
expect gone PopupRate(Clone)
expect shown btnPlay
)");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "BtnFeedbackOnClick"), 1);
    const auto record = programs.AwaitRecord("xdg-open", [] {});
    ASSERT_TRUE(record);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. What follows the question mark is left unchecked.
    EXPECT_EQ(record->second.rfind("mailto:support@vemdal.example?", 0), 0u) << record->second;
    // Opening the popup and sending feedback do not record this event, despite its name. The high
    // rating test, which presses the submit button instead, expects it once.
    EXPECT_EQ(EventCount("home_click_rate"), 0);
}

TEST_F(GameFlow, AClickOnAButtonUnderTheRatingPopupStopsTheScriptSayingWhatCoversIt)
{
    const GameProcess run = Play(R"(
click btnRate
frames 1
expect shown PopupRate(Clone)
click btnRate
frames 1
)");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("script.txt: line 5: 'btnRate' is covered by 'PopupRate(Clone)'"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST_F(GameFlow, AHighRatingOffersTheStorePageInstead)
{
    const GameProcess run = Play(R"(
click btnRate
frames 1
click btn03
expect shown btnFeedback
click btn04
expect hidden btnFeedback
expect shown btnSubmit
click btn05
expect shown btnSubmit
click btnSubmit
wait 1
expect shown PopupRate(Clone)
click btnClose
frames 1
expect gone PopupRate(Clone)
)");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "BtnSubmitOnClick"), 1);
    EXPECT_EQ(EventCount("home_click_rate"), 1);
    const auto record = programs.AwaitRecord("xdg-open", [] {});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->second, "https://vemdal.example/ombrel/rate");
}

TEST_F(GameFlow, TheMusicSwitchIsStoredAndSoundsPlayOnlyWhileItIsOn)
{
    WriteReturningPlayer(data.path(), fourTwos, 30, 50);
    // Switched off at home: silent, the switch's own click too.
    const GameProcess off = Play(R"(
expect sounds 0
click btnMusic
frames 1
expect sounds 0
quit
)");
    ASSERT_EQ(off.status, 0) << off.err;
    // The stored 0 is what the next run starts from, so this check also sets the ground for the
    // silent start below.
    EXPECT_EQ(Prefs()["ints"]["music"], 0);

    // The next run starts silent: the play button, a move and its merge; switched on
    // in the menu, its click is heard, and so is the game.
    const GameProcess on = Play(R"(
click btnPlay
frames 2
tap 5 5
tap 1 1
wait 3
expect moves 1
expect sounds 0
click btnSetting
wait 1
click btnMusic
frames 1
expect sounds 1
click btnBackSetting
wait 1
tap 4 3
expect sounds 2
quit
)");
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(Prefs()["ints"]["music"], 1);
    // The log spans both runs: the home click comes from the first and the menu click from the
    // second, each counted under its own name.
    EXPECT_EQ(EventCount("home_click_music"), 1);
    EXPECT_EQ(EventCount("setting_click_music"), 1);
}

// On the desktop the help stays until the player closes it (a phone's three seconds are
// tested on the headless screen).
TEST_F(GameFlow, TheHelpPanelStaysUntilTheHelpItemOrAClickOnItClosesIt)
{
    WriteReturningPlayer(data.path(), fourTwos, 30, 50);
    const GameProcess run = Play(R"(
click btnSetting
wait 1
click btnHelp
expect shown help
wait 5
expect shown help
click btnHelp
expect hidden help
click btnHelp
expect shown help
click help
expect hidden help
expect shown btnBackSetting
)",
        "PlayScene");
    ASSERT_EQ(run.status, 0) << run.err;
    // The help item is clicked three times, to open, close and open again. The last closing is a
    // click on the panel itself, which is not counted here.
    EXPECT_EQ(EventCount("setting_click_help"), 3);
}

}
