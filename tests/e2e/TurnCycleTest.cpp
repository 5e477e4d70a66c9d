#include "e2e/PlaySession.h"
#include "e2e/SavedBoard.h"

#include "app/main/GameProbe.h"
#include "board/BoardScript.h"
#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "score/ScoreController.h"
#include "board/TutorialsScript.h"
#include "platform/io/AtomicFile.h"
#include "score/record/PlayerData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Ombrel::Scripts::Tutorials::TutorialsScript;

int CountTiles(const PlaySession& game)
{
    int tiles = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            tiles += game.Value(r, c) != 0;
    return tiles;
}

int Score() { return ScoreController::instance()->GetCurrScore(); }

engine::GameObject* Hand() { return TutorialsScript::instance()->hand.Get(); }

// The hand points at a cell from just below it.
bool HandPointsAt(int row, int column)
{
    const BoardScript* board = GameProbe::Board();
    const engine::Vector3 cell = board->GetNodeByIndex(Index(row, column))->transform()->position();
    const engine::Vector3 hand = Hand()->transform()->position();
    return Hand()->activeInHierarchy() && std::abs(hand.x - (cell.x + 0.2f)) < 0.01f && hand.y < cell.y &&
        hand.y > cell.y - 1.2f;
}

TEST(TurnCycle, TheFirstRunTeachesTheMoveAndTheMerge)
{
    TempDataDir data;
    PlaySession game(data.path());
    game.SettleUntilInput();

    // Step 0: six scripted tiles, and the hand on the tile to pick.
    const std::vector<std::pair<Index, int>> step0 = {{{1, 1}, 1}, {{2, 5}, 1}, {{1, 5}, 1}, {{4, 0}, 2}, {{5, 0}, 2},
        {{5, 3}, 4}};
    for (const auto& [cell, value] : step0)
        EXPECT_EQ(game.Value(cell.X, cell.Y), value) << cell.X << "," << cell.Y;
    EXPECT_EQ(CountTiles(game), 6);
    EXPECT_TRUE(HandPointsAt(1, 1));

    // Any other tile is ignored silently; the right one moves the hand to the target.
    game.backend.ClearPlayedClips();
    game.Tap(4, 0);
    EXPECT_TRUE(game.backend.playedClips().empty());
    EXPECT_TRUE(HandPointsAt(1, 1));
    game.Tap(1, 1);
    EXPECT_EQ(game.backend.playedClips(), (std::vector<std::string>{"startClick"}));
    EXPECT_TRUE(HandPointsAt(1, 4));
    game.Tap(0, 3); // not the step's target
    EXPECT_TRUE(GameProbe::WaitsForInput());
    game.Tap(1, 4);
    game.SettleUntilInput();
    EXPECT_EQ(game.Value(1, 4), 1);
    EXPECT_EQ(game.Value(1, 1), 0);

    // Step 1: two more tiles; three 1s touch but do not merge.
    EXPECT_EQ(game.Value(0, 0), 1);
    EXPECT_EQ(game.Value(3, 2), 2);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(HandPointsAt(0, 0));
    game.Tap(0, 0);
    EXPECT_TRUE(HandPointsAt(2, 4));
    game.Tap(2, 4);
    EXPECT_FALSE(Hand()->activeSelf()); // hidden once the free step is current
    game.SettleUntilInput();

    // Four 1s became a 4 at the target, for 4 points; step 2 dropped its 2.
    EXPECT_EQ(game.Value(2, 4), 4);
    EXPECT_EQ(Score(), 4);
    EXPECT_EQ(game.Value(5, 1), 2);
    EXPECT_TRUE(TutorialsScript::IsShowing());
    const int tilesBefore = CountTiles(game);

    // The second merge (the four 2s, completed by moving (3,2) to (4,1)) ends the tutorial.
    // Step 2's tile at (5,1) was queued first, so the group merges there.
    game.Tap(3, 2);
    game.Tap(4, 1);
    game.SettleUntilInput();
    EXPECT_EQ(game.Value(5, 1), 8);
    EXPECT_EQ(game.Value(4, 1), 0);
    EXPECT_EQ(Score(), 4 + 8);
    EXPECT_FALSE(TutorialsScript::IsShowing());
    EXPECT_FALSE(Hand()->activeSelf());
    const int tilesAfterTutorial = CountTiles(game);
    // Four 2s became one 8, and the emptiness top-up already dropped its 2 tiles.
    EXPECT_EQ(tilesAfterTutorial, tilesBefore - 3 + 2);

    // The next turn opens the ordinary game with its first batch of 8 to 10 tiles.
    MoveChooser::Grid grid = GameProbe::Values();
    std::optional<MoveChooser::Move> reachable;
    for (int attempt = 0; attempt < 100 && !reachable; ++attempt) {
        const auto candidate = MoveChooser(attempt).ChooseMove(grid);
        if (candidate && MoveChooser::Reachable(grid, candidate->from, candidate->to))
            reachable = candidate;
    }
    ASSERT_TRUE(reachable);
    game.Tap(reachable->from.row, reachable->from.column);
    game.Tap(reachable->to.row, reachable->to.column);
    game.SettleUntilInput();
    const int added = CountTiles(game) - tilesAfterTutorial;
    EXPECT_GE(added, 8 - 4 * 3); // merges of the batch may take some back
    EXPECT_LE(added, 10 + 2);
    EXPECT_GE(CountTiles(game), tilesAfterTutorial + 4);
}

TEST(TurnCycle, ASavedGameWithoutReadablePreferencesIsPlayedWithoutTheTutorial)
{
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "preferences broken" : "preferences missing");
        TempDataDir data;
        WriteReturningPlayer(data.path(), {{8, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 4, 0, 0}}, 12);
        const auto prefs = data.path() / "prefs.json";
        std::filesystem::remove(prefs);
        if (broken)
            std::ofstream(prefs) << R"({"ints":{"isfirsttime":0,)";
        PlaySession game(data.path());
        game.SettleUntilInput();
        EXPECT_FALSE(TutorialsScript::IsShowing());
        EXPECT_FALSE(Hand()->activeInHierarchy());
        game.Tap(0, 0);
        game.Tap(1, 0);
        game.SettleUntilInput();
        EXPECT_EQ(GameProbe::Board()->moveCount, 1) << "the pick is not refused";
        EXPECT_EQ(game.Value(1, 0), 8);
        EXPECT_EQ(Score(), 12);
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            aside += entry.path().filename().string().starts_with("prefs.json.corrupt-") ? 1 : 0;
        EXPECT_EQ(aside, broken ? 1 : 0);
    }
}

TEST(TurnCycle, AnUnreachableCellGivesTheNoticeAndTheRefusalSound)
{
    TempDataDir data;
    // An 8 in the corner; the empty cell (7,5) is walled in by 1s and 2s.
    WriteReturningPlayer(data.path(),
        {{8, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
            {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 2}, {0, 0, 0, 0, 2, 0}});
    PlaySession game(data.path());
    game.SettleUntilInput();
    engine::GameObject* message = GameProbe::Board()->message.Get();
    EXPECT_FALSE(message->activeSelf());
    game.backend.ClearPlayedClips();
    game.Tap(0, 0);
    game.Tap(7, 5);
    // The press and the release on the walled cell are each refused.
    EXPECT_EQ(game.backend.playedClips(), (std::vector<std::string>{"startClick", "incorrect", "incorrect"}));
    EXPECT_TRUE(message->activeSelf());
    EXPECT_TRUE(GameProbe::WaitsForInput());
    EXPECT_EQ(game.Value(0, 0), 8);
    game.Frames(2 * 60 + 2);
    EXPECT_FALSE(message->activeSelf());
}

TEST(TurnCycle, ATileReachingTheTopValueWobblesForASecondThenLeavesAndScores)
{
    TempDataDir data;
    // Three 256s around (1,1); the fourth comes from (5,1).
    WriteReturningPlayer(data.path(),
        {{256, 0, 0, 0, 0, 0}, {256, 0, 256, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
            {0, 256, 0, 0, 0, 0}},
        100);
    PlaySession game(data.path());
    game.SettleUntilInput();
    game.Tap(5, 1);
    game.Tap(1, 1);
    // Travel and merge, then the 1024 sits in the cell and wobbles.
    for (int i = 0; i < 300 && game.Value(1, 1) != 1024; ++i)
        game.Frames(1);
    ASSERT_EQ(game.Value(1, 1), 1024);
    const int scoreAtMerge = Score();
    EXPECT_EQ(scoreAtMerge, 100 + 256 * 4);
    NodeScript* top = GameProbe::Board()->GetNodeByIndex(Index(1, 1));
    game.Frames(20);
    EXPECT_NE(top->transform()->localRotation.z, 0.0f);
    game.Frames(60);
    EXPECT_EQ(game.Value(1, 1), 0);
    EXPECT_EQ(Score(), scoreAtMerge + 1024);
}

TEST(TurnCycle, GameOverIsPostedOnceAndItsSaveEndsTheGame)
{
    TempDataDir data;
    // One empty cell: a move into it that merges nothing fills the board.
    std::vector<std::vector<int>> rows(8, std::vector<int>(6));
    const int pattern[] = {1, 2, 4, 8, 16, 32, 64, 128};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            rows[r][c] = pattern[(r * 3 + c) % 8];
    rows[0][0] = 512;
    rows[0][1] = 0;
    WriteReturningPlayer(data.path(), rows, 40, 10);
    PlaySession game(data.path());
    int finished = 0;
    game.Frames(1);
    EventDispatcherExtension::RegisterListener(GameProbe::Board(), EventID::finished,
        [&](engine::Component*, const std::any&) { ++finished; });
    game.SettleUntilInput();
    game.Tap(0, 0);
    game.Tap(0, 1);
    for (int i = 0; i < 600 && !GameProbe::GameOver(); ++i)
        game.Frames(1);
    ASSERT_TRUE(GameProbe::GameOver());
    game.Frames(120);
    EXPECT_EQ(finished, 1);

    game.session.Leave();
    const auto saved = io::AtomicFile::Read((data.path() / "playerInfor.dat").string());
    ASSERT_TRUE(saved);
    const auto record = ReadPlayerData(*saved);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record.Value().dataCell);
    EXPECT_EQ(record.Value().currScore, 0);
    EXPECT_EQ(record.Value().hightScore, 40);
}

}
