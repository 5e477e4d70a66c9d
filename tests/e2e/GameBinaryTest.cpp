/*
 * Plays whole sessions through the game binary and judges them from outside. RunGame starts a
 * binary through the shell and gathers its exit status, standard output and standard error; Game
 * uses it for the game and Dump for the save tool, which turns playerInfor.dat into JSON. The
 * tests write a save or a script where they need one, run the game, and compare the JSON summary
 * on standard output with the save on disk. State passes from one run to the next only through the
 * data folder, so runs that share one continue the same game, and runs that must start afresh get
 * their own.
 */
#include "e2e/PlaySession.h"
#include "e2e/SavedBoard.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <vector>

namespace {

// The status stays -1 when the process could not be started or did not exit by itself, so a check
// for 0 or 2 fails in those cases too.
struct ProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the game binary with these arguments, as a player's shell would; the
// developer's own settings file stays out of it.
ProcessRun RunGame(const std::string& binary, const std::string& arguments, const std::filesystem::path& scratch)
{
    // The pipe carries standard output alone. Standard error goes to a file, so that log lines
    // never mix with the JSON summary that the tests parse.
    const auto errFile = scratch / "stderr.txt";
    const std::string command = "XDG_CONFIG_HOME='" + (scratch / "no-config").string() + "' '" + binary + "' " + arguments +
        " 2>'" + errFile.string() + "'";
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    // Reads until the pipe is at its end, which comes once the game has closed its output; only
    // then does pclose collect the exit status.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

ProcessRun Game(const std::string& arguments, const std::filesystem::path& scratch)
{
    return RunGame(OMBREL_GAME_BINARY, arguments, scratch);
}

// Reads the save through the separate save tool, so that the stored fields are checked without the
// game's own start changing them. Its output is parsed without a fallback: text that is not JSON
// throws and fails the test.
nlohmann::json Dump(const std::filesystem::path& save, const std::filesystem::path& scratch)
{
    const ProcessRun run = RunGame(OMBREL_SAVE_BINARY, "dump '" + save.string() + "'", scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

void WriteScript(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(GameBinary, APausedGameComesBackWithTheSameBoardAndScoreInANewProcess)
{
    TempDataDir data;
    // The 2 at row 5, column 5 is the one to move. The empty cell at row 1, column 1 completes a
    // square with the three 2s in the corner.
    WriteReturningPlayer(data.path(),
        {{2, 2, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 8, 0, 0},
            {0, 0, 0, 0, 0, 2}},
        30, 50);
    const auto script = data.path() / "moves.txt";
    // Bring the far 2 next to the others: four 2s merge into an 8.
    WriteScript(script, "frames 2\ntap 5 5\ntap 1 1\nwait 2\npause\nframes 1\nquit\n");
    const std::string common = "--headless --seed 7 --data-dir '" + data.path().string() + "'";
    const ProcessRun first = Game(common + " --script '" + script.string() + "'", data.path());
    ASSERT_EQ(first.status, 0) << first.err;
    const auto summary = nlohmann::json::parse(first.out);
    EXPECT_EQ(summary["merges"], 1);
    // The merge of four 2s adds the sum of its tiles, 2 * 4 = 8, to the 30 points of the save.
    EXPECT_EQ(summary["score"], 30 + 2 * 4);
    const auto saved = Dump(data.path() / "playerInfor.dat", data.path());
    EXPECT_EQ(saved["currScore"], 38);
    ASSERT_TRUE(saved["dataCell"].is_array());

    // A new run continues the same game: same board, same score, nothing new dropped.
    const ProcessRun second = Game(common + " --frames 30", data.path());
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(nlohmann::json::parse(second.out)["score"], 38);
    const auto again = Dump(data.path() / "playerInfor.dat", data.path());
    // The second run has no script, so no move is made. A tile dropped at the start would show as
    // a difference from the first save's board.
    EXPECT_EQ(again["dataCell"], saved["dataCell"]);
    EXPECT_EQ(again["currScore"], 38);
}

// A run that ends at any moment of a merging turn (as closing the window can) reports
// the score its save holds, and the next run finishes that turn before the player moves.
TEST(GameBinary, ARunEndedMidTurnReportsItsSavedScoreAndTheNextRunSettlesTheTurn)
{
    TempDataDir data;
    const auto script = data.path() / "moves.txt";
    const std::string common = "--headless --seed 7 --data-dir '" + data.path().string() + "'";
    // The tile travels for about 40 frames, the group glides for the next 10.
    for (const int frames : {0, 20, 41, 42, 46, 51, 60}) {
        SCOPED_TRACE("the run ends " + std::to_string(frames) + " frames after the move");
        // Bring the far 2 next to the others: four 2s merge into an 8.
        WriteReturningPlayer(data.path(),
            {{2, 2, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 8, 0, 0},
                {0, 0, 0, 0, 0, 2}},
            30, 30);
        WriteScript(script, "frames 2\ntap 5 5\ntap 1 1\nframes " + std::to_string(frames) + "\nquit\n");
        const ProcessRun first = Game(common + " --script '" + script.string() + "'", data.path());
        ASSERT_EQ(first.status, 0) << first.err;
        const auto summary = nlohmann::json::parse(first.out);
        const auto saved = Dump(data.path() / "playerInfor.dat", data.path());
        EXPECT_EQ(summary["score"], saved["currScore"]);
        EXPECT_EQ(summary["highScore"], saved["hightScore"]);
        EXPECT_EQ(summary["highScore"], summary["score"]);

        // The save holds the tile at its target, or the merged group with its points.
        const bool moved = saved["dataCell"][1][1] == 2 || saved["currScore"] == 38;
        EXPECT_TRUE(moved);
        const ProcessRun second = Game(common + " --frames 60", data.path());
        ASSERT_EQ(second.status, 0) << second.err;
        const auto resumed = nlohmann::json::parse(second.out);
        const auto settled = Dump(data.path() / "playerInfor.dat", data.path());
        // Once the move is saved, the next run completes the merge by itself: 30 + 8 = 38 without
        // any input.
        EXPECT_EQ(resumed["score"], moved ? 38 : 30);
        EXPECT_EQ(settled["currScore"], resumed["score"]);
        const auto& cells = settled["dataCell"];
        const bool fourTwos = cells[0][0] == 2 && cells[0][1] == 2 && cells[1][0] == 2 && cells[1][1] == 2;
        EXPECT_FALSE(fourTwos) << "no group is left unmerged";
        if (moved) {
            // Only the two corners of the square that may hold the merged tile are looked at. The
            // 8 that was on the board from the start, at row 4, column 3, therefore cannot satisfy
            // the check.
            EXPECT_TRUE(cells[0][0] == 8 || cells[1][1] == 8) << "the 8 of the merge";
        }
    }
}

TEST(GameBinary, HelpListsEveryScriptCommandAndEachIsAccepted)
{
    TempDataDir data;
    const ProcessRun help = Game("--help", data.path());
    ASSERT_EQ(help.status, 0) << help.err;
    // Pairs the form shown in the help with a line that uses it. The examples run as one script in
    // this order, so quit has to stay last: the commands after it would not be tried.
    const std::vector<std::pair<std::string, std::string>> commands{{"tap ROW COL", "tap 0 0"},
        {"drag ROW COL ROW COL", "drag 0 0 1 1"}, {"tapxy X Y", "tapxy 10 10"}, {"wait SECONDS", "wait 0.1"},
        {"frames N", "frames 2"}, {"expect scene NAME", "expect scene PlayScene"},
        {"expect gone NAME", "expect gone NoSuchObject"}, {"pause, resume", "pause\nresume"},
        {"key KEY", "key tab\nkey shift+tab\nkey up\nkey escape"},
        {"screenshot FILE", "screenshot '" + (data.path() / "shot.png").string() + "'"}, {"quit", "quit"}};
    std::string lines;
    for (const auto& [form, example] : commands) {
        // The line break and two spaces in front, and the space behind, make sure that the form is
        // an entry of its own in the list and not part of a longer one or of running text.
        EXPECT_NE(help.out.find("\n  " + form + " "), std::string::npos) << form;
        lines += example + "\n";
    }
    const auto script = data.path() / "all.txt";
    WriteScript(script, lines);
    const ProcessRun run = Game("--headless --data-dir '" + data.path().string() + "' --script '" + script.string() + "'",
        data.path());
    EXPECT_EQ(run.status, 0) << run.err;

    // A click needs a button on the screen: the debug screen's hidden corner.
    EXPECT_NE(help.out.find("\n  click NAME "), std::string::npos);
    const auto click = data.path() / "click.txt";
    WriteScript(click, "click ShowDebugButton\n");
    const ProcessRun clicked = Game("--headless --scene DebugScene --data-dir '" + data.path().string() + "' --script '" +
            click.string() + "'",
        data.path());
    EXPECT_EQ(clicked.status, 0) << clicked.err;
}

TEST(GameBinary, AClickPressesTheNamedButtonAndOneNotShownStopsWithItsLine)
{
    TempDataDir data;
    const std::string run = "--headless --verbose --scene DebugScene --data-dir '" + data.path().string() + "' --script '";
    // Six presses on the hidden corner unlock the debug buttons; one of them writes a line.
    const auto script = data.path() / "unlock.txt";
    WriteScript(script,
        "click ShowDebugButton\nclick ShowDebugButton\nclick ShowDebugButton\nclick ShowDebugButton\n"
        "click ShowDebugButton\nclick ShowDebugButton\nclick LogLineButton\n");
    const ProcessRun unlocked = Game(run + script.string() + "'", data.path());
    ASSERT_EQ(unlocked.status, 0) << unlocked.err;
    EXPECT_NE(unlocked.err.find("Line 1"), std::string::npos) << unlocked.err;
    EXPECT_EQ(nlohmann::json::parse(unlocked.out)["scene"], "DebugScene");

    TempDataDir fresh;
    const auto early = fresh.path() / "early.txt";
    WriteScript(early, "frames 1\n# still locked\nclick LogLineButton\nquit\n");
    const ProcessRun stopped = Game("--headless --scene DebugScene --data-dir '" + fresh.path().string() + "' --script '" +
            early.string() + "'",
        fresh.path());
    EXPECT_EQ(stopped.status, 2);
    EXPECT_NE(stopped.err.find(early.string() + ": line 3: no active, visible button named 'LogLineButton'"),
        std::string::npos)
        << stopped.err;
    // A run stopped by its script prints no summary, so a caller cannot take it for a finished
    // one.
    EXPECT_TRUE(stopped.out.empty());
}

TEST(GameBinary, AutoplayFinishesWholeGamesWithoutAnErrorLine)
{
    for (int seed = 1; seed <= 12; ++seed) {
        // A new folder for each seed means that no earlier high score exists. The score of the
        // only game played must then be the high score as well.
        TempDataDir data;
        const ProcessRun run = Game("--headless --autoplay --seed " + std::to_string(seed) + " --data-dir '" +
                data.path().string() + "'",
            data.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const auto summary = nlohmann::json::parse(run.out);
        EXPECT_TRUE(summary["gameOver"]) << "seed " << seed;
        EXPECT_GT(summary["moves"], 0);
        EXPECT_EQ(summary["highScore"], summary["score"]) << "seed " << seed;
        EXPECT_EQ(run.err.find("[error]"), std::string::npos) << "seed " << seed << ":\n" << run.err;
        // The finished game is not kept: the next start is a new game.
        const auto saved = Dump(data.path() / "playerInfor.dat", data.path());
        EXPECT_TRUE(saved["dataCell"].is_null());
        EXPECT_EQ(saved["currScore"], 0);
    }
}

TEST(GameBinary, ABadScriptLineStopsWithItsNumber)
{
    TempDataDir data;
    const auto script = data.path() / "bad.txt";
    // The first line is valid and the second is not, which shows that lines are counted from 1 and
    // that the message names the faulty one.
    WriteScript(script, "tap 1 1\nfly 3\n");
    const ProcessRun run = Game("--headless --data-dir '" + data.path().string() + "' --script '" + script.string() + "'",
        data.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 2: unknown command 'fly'"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST(GameBinary, SceneNamesTheFirstScreenAndAnUnknownOneIsRefused)
{
    TempDataDir data;
    const std::string dataDir = " --data-dir '" + data.path().string() + "'";
    const ProcessRun run = Game("--headless --frames 2 --scene PlayScene" + dataDir, data.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["scene"], "PlayScene");

    const ProcessRun unknown = Game("--headless --frames 2 --scene Nowhere" + dataDir, data.path());
    // Status 2 is also what a bad script line gives. The message lists the screens that do exist,
    // beginning with PlayScene.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--scene: there is no screen named 'Nowhere' (the screens: PlayScene"), std::string::npos)
        << unknown.err;
    EXPECT_TRUE(unknown.out.empty());
}

TEST(GameBinary, SameSeedSameGame)
{
    // Each run has its own folder, so the second cannot pick up a save or a high score from the
    // first.
    TempDataDir a;
    TempDataDir b;
    const auto args = [](const TempDataDir& d) {
        return "--headless --autoplay --seed 11 --data-dir '" + d.path().string() + "'";
    };
    const ProcessRun first = Game(args(a), a.path());
    const ProcessRun second = Game(args(b), b.path());
    // The summaries are compared as text, so every value in them has to follow from the seed; one
    // that depended on the folder or the clock would break this test.
    EXPECT_EQ(first.out, second.out);
}

}
