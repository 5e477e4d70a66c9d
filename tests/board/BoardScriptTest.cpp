/*
 * Runs whole games on a built scene, frame by frame, and checks how the board is opened, restored,
 * saved and reset, and when top-value tiles leave it. A test describes a saved game, builds the
 * scene from it, plays by taps, presses and drags, then compares cells, score, labels and the live
 * tile count. Save and reset requests go in as posted events, and Revisit brings the scene back
 * from what was saved. The last part repeats a reset and a save at successive moments of one fixed
 * turn, which ReachMoment steps to. Timings count 60 frames to the second.
 */
#include "board/support/BoardScene.h"

#include "board/BoardMoveCell.h"
#include "board/BoardProcessData.h"
#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

using namespace boardtest;

namespace {

// Adds shortcuts for what these tests need beyond the scene: posting an event without a sender,
// reading the player's record, and looking into the merge state, whose mergeCells and isMerging
// tell the phases of a merge apart.
class BoardScriptTest : public BoardSceneTest {
protected:
    void Post(EventID id) { EventDispatcherExtension::PostEvent(nullptr, id); }
    const PlayerData& Record() { return DataManager::instance()->playerData(); }
    BoardProcessData* MergeState() { return board->GetState<BoardProcessData>(); }
};

// With no saved game the board is built in the first frame, not by BuildScene, so IsBuilt is false
// until one frame has run. The live tile count covers empty cells too: each of the rows * columns
// cells holds a tile object, whatever its value.
TEST_F(BoardScriptTest, AFirstRunDropsTheOpeningTilesOnAnEmptyBoard)
{
    BuildScene();
    EXPECT_FALSE(board->IsBuilt());
    Frames(1);
    ASSERT_TRUE(board->IsBuilt());
    EXPECT_TRUE(board->IsCurrentState<BoardProcessData>());
    EXPECT_FALSE(board->isFirstNumber);
    EXPECT_GE(TileCount(), 8);
    EXPECT_LE(TileCount(), 10);
    EXPECT_EQ(LiveTilesUnderBoard(), rows * columns);
}

TEST_F(BoardScriptTest, ASavedBoardIsRebuiltAndTheGameGoesOnAtOnce)
{
    struct Case {
        int saved;
        int tile;
    };
    // Values without a template (2048 and above) give empty cells.
    const std::vector<Case> cases{{0, 0}, {1, 1}, {2, 2}, {8, 8}, {512, 512}, {1024, 1024}, {2048, 0}, {4096, 0}};
    // The cases fill the cells in row order. With six columns the first six land in row 0, 2048 at
    // (1,0) and 4096 at (1,1).
    Grid saved = EmptyGrid();
    for (std::size_t i = 0; i < cases.size(); ++i)
        saved(static_cast<int>(i) / columns, static_cast<int>(i) % columns) = cases[i].saved;
    // The top value is raised to 8192 so that the saved 512 and 1024 stay ordinary tiles.
    BuildScene({.record = SavedGame(saved, 37, 90), .maxValueOfCell = 8192});
    Frames(1);

    EXPECT_TRUE(WaitsForInput());
    EXPECT_FALSE(board->isFirstNumber);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Value(static_cast<int>(i) / columns, static_cast<int>(i) % columns), cases[i].tile)
            << "saved " << cases[i].saved;
    EXPECT_EQ(score->GetCurrScore(), 37);
    EXPECT_EQ(scoreLabel->text, "37");
    EXPECT_EQ(highScoreLabel->text, "90");
}

// A board saved before its turn had settled ends that turn when it is restored, as
// a merging turn ends: groups merge (chains included), then the emptiness top-up.
// A settled board goes on at once, nothing dropped.
TEST_F(BoardScriptTest, ARestoredBoardWithEqualGroupsEndsItsTurnBeforeThePlayerMoves)
{
    struct Case {
        const char* name;
        Grid saved;
        Grid settled;
        int points;
        int merges;
        // Tiles dropped by the top-up, on cells that were empty.
        int dropped;
    };
    // The four 1s merge into a 4 at (0,0), the group's first cell in row order. That 4 touches the
    // column of three 4s below it, so a second merge gives 16. Points are the sum of the merged
    // tiles: 4 for the first merge and 16 for the second.
    Grid chain = EmptyGrid();
    chain(0, 0) = chain(0, 1) = chain(0, 2) = chain(0, 3) = 1;
    chain(1, 0) = chain(2, 0) = chain(3, 0) = 4;
    Grid chained = EmptyGrid();
    chained(0, 0) = 16;
    Grid three = EmptyGrid();
    three(0, 0) = three(0, 1) = three(0, 2) = 1;
    Grid full = FilledGrid();
    full(0, 0) = full(0, 1) = full(0, 2) = full(0, 3) = 2;
    // Only three cells of the full board become free, far fewer than the half that a top-up needs,
    // so nothing is dropped in this case.
    Grid fullMerged = full;
    fullMerged(0, 0) = 8;
    fullMerged(0, 1) = fullMerged(0, 2) = fullMerged(0, 3) = 0;
    const std::vector<Case> cases{
        {"four 1s, then the new 4 with three 4s: a 16, then two tiles on the empty board", chain, chained, 4 + 16, 2, 2},
        {"three equal tiles on an empty board: no merge, nothing dropped", three, three, 0, 0, 0},
        {"a full board with four 2s merges instead of ending the game", full, fullMerged, 8, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildScene({.record = SavedGame(c.saved, 50)});
        Frames(1);
        // A board without a group is ready after the first frame; one with a group must still be
        // busy then, or the player could move before the merge.
        EXPECT_EQ(WaitsForInput(), c.merges == 0);
        FinishTurn();
        EXPECT_EQ(board->mergeCount, c.merges);
        EXPECT_EQ(score->GetCurrScore(), 50 + c.points);
        EXPECT_FALSE(board->isFinishedGame);
        const Grid now = Values();
        int dropped = 0;
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < columns; ++col) {
                // Top-up tiles land on random cells, so they are counted, not compared by
                // position. A tile on a cell that should be empty counts as dropped; every other
                // cell must match exactly.
                if (c.settled(r, col) == 0 && now(r, col) != 0)
                    ++dropped;
                else
                    EXPECT_EQ(now(r, col), c.settled(r, col)) << "cell " << r << "," << col;
            }
        EXPECT_EQ(dropped, c.dropped);
        Frames(60);
        EXPECT_EQ(TileCount(), rows * columns - EmptyCount(c.settled) + c.dropped) << "and nothing after";
    }
}

TEST_F(BoardScriptTest, ASavedBoardOfAnotherSizeKeepsTheCellsItHas)
{
    // The saved grid is one row short of the board. Its last cell, (6,5), carries the tile, so a
    // mix-up of rows and columns while copying would lose it or move it.
    Grid saved(7, 6);
    saved(6, 5) = 8;
    BuildScene({.record = SavedGame(saved)});
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
        "[CreateBoard] The saved board has 7 rows and 6 columns; cells it lacks start empty."));
    EXPECT_EQ(Value(6, 5), 8);
    EXPECT_EQ(TileCount(), 1);
    EXPECT_TRUE(WaitsForInput());
}

TEST_F(BoardScriptTest, CellsSitOnTheHexagonalGridAndAreNamedForTheirCell)
{
    BuildScene({.record = SavedGame(FilledGrid())});
    Frames(1);
    struct Case {
        int row, column;
        float x, y;
    };
    // A column is 0.92 wide, a row 1.05 high, and odd columns sit half a row higher. So (3,4) is
    // at 4 * 0.92 = 3.68 and 3 * 1.05 = 3.15, while (7,5) is at 5 * 0.92 = 4.6 and 7 * 1.05 +
    // 0.525 = 7.875.
    for (const Case& cell :
        {Case{0, 0, 0, 0}, Case{0, 1, 0.92f, 0.525f}, Case{3, 4, 3.68f, 3.15f}, Case{7, 5, 4.6f, 7.875f}}) {
        SCOPED_TRACE("cell " + std::to_string(cell.row) + "," + std::to_string(cell.column));
        const engine::Vector3 local = Node(cell.row, cell.column)->transform()->localPosition;
        EXPECT_NEAR(local.x, cell.x, 1e-5);
        EXPECT_NEAR(local.y, cell.y, 1e-5);
        EXPECT_EQ(local.z, 0);
        EXPECT_EQ(Node(cell.row, cell.column)->Location->X, cell.row);
        EXPECT_EQ(Node(cell.row, cell.column)->Location->Y, cell.column);
    }
    EXPECT_EQ(Node(3, 4)->name(), "n" + std::to_string(FillerValue(3, 4)) + "_3-4");
}

TEST_F(BoardScriptTest, ATopTileWobblesForASecondThenLeavesAndScores)
{
    struct Case {
        int maxValueOfCell;
        int value;
        bool leaves;
    };
    // What makes a tile leave is being equal to the board's top value, not a fixed number: 512
    // leaves when the top is 512 and stays when it is 1024.
    for (const Case& c : {Case{1024, 1024, true}, Case{512, 512, true}, Case{1024, 512, false}}) {
        SCOPED_TRACE("max " + std::to_string(c.maxValueOfCell) + ", tile " + std::to_string(c.value));
        Grid grid = FilledGrid();
        grid(3, 3) = c.value;
        // One empty cell keeps the game going; a full board without a group is a finished game.
        grid(7, 0) = 0;
        BuildScene({.record = SavedGame(grid), .maxValueOfCell = c.maxValueOfCell});
        // The checks fall at frames 30, 54 and 66, on both sides of the 60 frames that make the
        // tile's second, so a few frames of slack do not matter.
        Frames(30);
        EXPECT_EQ(Node(3, 3)->transform()->rotation().z != 0, c.leaves) << "wobbling";
        Frames(24);
        EXPECT_EQ(Value(3, 3), c.value) << "still there at 0.9 s";
        Frames(12);
        EXPECT_EQ(Value(3, 3), c.leaves ? 0 : c.value) << "at 1.1 s";
        EXPECT_EQ(score->GetCurrScore(), c.leaves ? c.value : 0);
        if (c.leaves) {
            EXPECT_EQ(effectLabel->text, "+" + std::to_string(c.value));
        }
        EXPECT_EQ(LiveTilesUnderBoard(), rows * columns);
    }
}

TEST_F(BoardScriptTest, ATileMergedUpToTheTopValueLeavesASecondLater)
{
    // Four 256s merge into 1024 and score their sum, 4 * 256 = 1024. The new tile is then a top
    // tile itself, and its removal scores another 1024, which makes 2048.
    BuildScene({.record = SavedGame(MergeLayout(256, 10)), .maxValueOfCell = 1024});
    Frames(1);
    Move(1, 4, 0, 3);
    EXPECT_EQ(Value(0, 3), 1024);
    EXPECT_EQ(score->GetCurrScore(), 1024);
    Frames(70);
    EXPECT_EQ(Value(0, 3), 0);
    EXPECT_EQ(score->GetCurrScore(), 2048);
}

TEST_F(BoardScriptTest, ATopTileCarriedAwayLeavesWhereItLands)
{
    Grid grid = FilledGrid();
    grid(0, 0) = 1024;
    grid(0, 1) = grid(0, 2) = 0;
    // The route through (0,1) has two legs of about 1.06 units each. At one unit per second that
    // takes just over two seconds, so the tile's own second ends on the way.
    BuildScene({.record = SavedGame(grid), .speedMove = 1});
    Frames(1);
    Tap(0, 0);
    Tap(0, 2);
    // At one unit per second the tile is still travelling when its second is over.
    Frames(60);
    ASSERT_TRUE(board->IsCurrentState<BoardMoveCell>());
    for (int i = 0; i < 600 && board->moveCount == 0; ++i)
        Frames(1);
    ASSERT_EQ(board->moveCount, 1);
    EXPECT_EQ(Value(0, 0), 0);
    EXPECT_EQ(Value(0, 2), 0) << "removed where it landed";
    EXPECT_EQ(score->GetCurrScore(), 1024);
    EXPECT_EQ(LiveTilesUnderBoard(), rows * columns);
}

// A top tile picked (by a tap, or held under a press) while its second runs out: the
// player designates an empty neighbour a few frames before or after the removal.
TEST_F(BoardScriptTest, ATopTilePickedWhenItsSecondEndsLeavesNoGhostBehind)
{
    Grid grid = FilledGrid();
    grid(3, 3) = 1024;
    grid(4, 3) = 0;
    // The two empty rows leave room for the three to five tiles that a move without a merge drops.
    // With (4,3) as the only empty cell the board would fill up and the game would end.
    for (int c = 0; c < columns; ++c)
        grid(6, c) = grid(7, c) = 0;
    // The frame in which the tile leaves when nobody touches it.
    BuildScene({.record = SavedGame(grid)});
    // The removal frame is measured, not assumed, because the offsets below must hit the frames
    // right around it. The limit of 120 frames turns a tile that never leaves into a failure
    // instead of an endless loop.
    int removal = 0;
    while (removal < 120 && (removal == 0 || Value(3, 3) != 0)) {
        Frames(1);
        ++removal;
    }
    ASSERT_LT(removal, 120);

    enum class Gesture { Taps, Drag };
    // Offsets from -2 to 2 put the player's choice of target before, in and after the removal
    // frame, for both ways of holding a tile.
    for (const Gesture gesture : {Gesture::Taps, Gesture::Drag})
        for (int offset = -2; offset <= 2; ++offset) {
            const bool drag = gesture == Gesture::Drag;
            SCOPED_TRACE(std::string(drag ? "drag" : "taps") + ", target designated in frame " +
                std::to_string(removal + offset) + ", the removal's is " + std::to_string(removal));
            BuildScene({.record = SavedGame(grid)});
            Frames(10);
            if (drag) {
                Press(3, 3);
                DragOver(4, 3);
                EXPECT_EQ(Node(4, 3)->m_renderer->color, engine::Color::grey());
            } else {
                Tap(3, 3);
            }
            ASSERT_EQ(board->GetStartNode(), Node(3, 3));
            // Twelve frames have run; the target is designated in frame removal + offset.
            Frames(removal + offset - 13);
            // Within a frame the input is read before the removal runs.
            const bool removedFirst = offset > 0;
            // At offset 0 the input still comes first, so the move is made and the tile leaves
            // from its target. Only with a positive offset is the tile gone before the target is
            // chosen; the tap or release then finds no selection and moves nothing.
            if (removedFirst) {
                EXPECT_EQ(board->GetStartNode(), nullptr) << "the removal ends the selection";
                EXPECT_EQ(Node(4, 3)->m_renderer->color, engine::Color::white()) << "and the drag's grey cell";
                EXPECT_EQ(Node(3, 3)->transform()->rotation(), engine::Quaternion::identity());
            }
            if (drag)
                Release(4, 3);
            else
                Tap(4, 3);
            Frames(90);
            EXPECT_TRUE(WaitsForInput());
            EXPECT_EQ(board->moveCount, removedFirst ? 0 : 1);
            EXPECT_EQ(std::ranges::count(Values().Cells(), 1024), 0);
            if (removedFirst) {
                EXPECT_EQ(Value(3, 3), 0);
                EXPECT_EQ(Value(4, 3), 0) << "nothing moved there";
            }
            EXPECT_EQ(board->mergeCount, 0);
            EXPECT_EQ(score->GetCurrScore(), 1024) << "scored once";
            EXPECT_EQ(LiveTilesUnderBoard(), rows * columns);
            EXPECT_TRUE(CellsHoldLiveTiles());
            EXPECT_EQ(board->GetStartNode(), nullptr);

            // Nothing of the removed tile comes back with the saved game.
            const Grid played = Values();
            // A removed tile that lingered in the board's data would be written by this save and
            // show up after the revisit. The 90 frames afterwards also give a restored top tile
            // time to leave and score a second time.
            Post(EventID::saveData);
            Revisit();
            Frames(90);
            EXPECT_EQ(Values(), played);
            EXPECT_EQ(score->GetCurrScore(), 1024);
            EXPECT_TRUE(CellsHoldLiveTiles());
        }
}

TEST_F(BoardScriptTest, ATopTileOfTheOldGameDoesNotLeaveFromTheNewOne)
{
    Grid grid = FilledGrid();
    grid(3, 3) = 1024;
    grid(7, 0) = 0;
    BuildScene({.record = SavedGame(grid)});
    // Half of the old tile's second has passed at the reset. Its removal would fall about 30
    // frames later, well inside the 60 that follow, so a surviving timer would show up as points.
    Frames(30);
    EventDispatcherExtension::PostEvent(nullptr, EventID::resetBoard);
    Frames(60);
    EXPECT_EQ(score->GetCurrScore(), 0) << "the old tile's removal is not scored";
    // Tiles of the top value placed now, one of them the recycled old tile, leave only after their own second.
    board->CreateCellAndAddIntoBoard(7, 4, BoardScript::GetNumberByValue(1024), true);
    board->CreateCellAndAddIntoBoard(7, 5, BoardScript::GetNumberByValue(1024), true);
    // At 30 frames both tiles must still be there, and at 70 both must be gone. A recycled tile
    // that kept its earlier timing would leave too soon. Each scores 1024, hence 2048.
    Frames(30);
    EXPECT_EQ(Value(7, 4), 1024);
    EXPECT_EQ(Value(7, 5), 1024);
    EXPECT_EQ(score->GetCurrScore(), 0);
    Frames(40);
    EXPECT_EQ(Value(7, 4), 0);
    EXPECT_EQ(Value(7, 5), 0);
    EXPECT_EQ(score->GetCurrScore(), 2048);
    EXPECT_EQ(LiveTilesUnderBoard(), rows * columns);
}

TEST_F(BoardScriptTest, ASavedGameIsRebuiltWithTheSameBoardAndScore)
{
    BuildScene({.record = SavedGame(MergeLayout(1, 10), 100)});
    Frames(1);
    Move(1, 4, 0, 3);
    Frames(90);
    const Grid played = Values();
    ASSERT_EQ(score->GetCurrScore(), 104);

    // The save raises the high score to the current 104, and the revisit must give back the same
    // cells and points without another merge or drop.
    Post(EventID::saveData);
    EXPECT_EQ(Record().dataCell, played);
    EXPECT_EQ(Record().currScore, 104);
    EXPECT_EQ(Record().hightScore, 104);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "playerInfor.dat"));

    Revisit();
    Frames(1);
    EXPECT_TRUE(WaitsForInput());
    EXPECT_FALSE(board->isFirstNumber);
    EXPECT_EQ(Values(), played);
    EXPECT_EQ(score->GetCurrScore(), 104);
    EXPECT_EQ(scoreLabel->text, "104");
    EXPECT_EQ(highScoreLabel->text, "104");
}

TEST_F(BoardScriptTest, SavingAFinishedGameKeepsOnlyTheHighScore)
{
    // FilledGrid has no empty cell and no group, so the game is over in the first frame. Saving
    // then drops the board and the current score but lifts the high score from 20 to 50, and the
    // revisit opens a new game.
    BuildScene({.record = SavedGame(FilledGrid(), 50, 20)});
    Frames(1);
    ASSERT_TRUE(board->isFinishedGame);
    Post(EventID::saveData);
    EXPECT_FALSE(Record().dataCell.has_value());
    EXPECT_EQ(Record().currScore, 0);
    EXPECT_EQ(Record().hightScore, 50);

    Revisit();
    Frames(1);
    EXPECT_TRUE(board->IsCurrentState<BoardProcessData>());
    EXPECT_GE(TileCount(), 8);
    EXPECT_EQ(highScoreLabel->text, "50");
}

TEST_F(BoardScriptTest, ASaveBeforeTheFirstFrameKeepsTheRecordAndTheListener)
{
    const PlayerData saved = SavedGame(MergeLayout(1, 10), 12);
    BuildScene({.record = saved});
    // No board is built yet, so there is nothing to save, and writing anyway would replace the
    // stored game with an empty one. The second save, after a merge worth 4 points on top of 12,
    // shows that the event is still heard.
    Post(EventID::saveData);
    EXPECT_EQ(Record(), saved);
    Frames(1);
    Move(1, 4, 0, 3);
    Post(EventID::saveData);
    EXPECT_EQ(Record().currScore, 16);
}

TEST_F(BoardScriptTest, AResetThatFailsIsLoggedAndTheNextOneWorks)
{
    BuildScene({.record = SavedGame(MergeLayout(1, 10))});
    Frames(1);
    // Without the spawner the reset cannot fill the new board. The failure must end as one logged
    // error and leave the board able to handle the next reset once a spawner exists again.
    engine::Object::DestroyImmediate(SpawnerController::instance()->gameObject());
    Post(EventID::resetBoard);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    engine.Build([this] { AddSpawner(); });
    Post(EventID::resetBoard);
    Frames(1);
    EXPECT_GE(TileCount(), 8);
    EXPECT_LE(TileCount(), 10);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(BoardScriptTest, EachNoticeHidesTwoSecondsAfterItShowed)
{
    BuildScene();
    Frames(1);
    EXPECT_FALSE(message->activeSelf());
    board->ShowMessage();
    EXPECT_TRUE(message->activeSelf());
    Frames(60);
    // The second notice comes at frame 60 and does not extend the first, which hides the message
    // at about frame 120; the check is at 123. The second hides it at about 180, and the last
    // check is at 183.
    board->ShowMessage();
    Frames(63);
    EXPECT_FALSE(message->activeSelf()) << "hidden two seconds after the first notice";
    // Shown once more, the notice is hidden again when the second sequence ends.
    message->SetActive(true);
    Frames(60);
    EXPECT_FALSE(message->activeSelf());
}

// The moments of a turn at which a reset or a save can arrive.
enum class Moment {
    // The order is the order in time, and it matters: SaveMomentTest compares moments with >=, and
    // MomentName uses the value as an index. A new moment goes in at its place in the turn, and in
    // the same place in the name list.
    BeforeFirstFrame,
    WaitingForInput,
    MoveRequested,
    Travelling,
    MergeStateRequested,
    MergeFound,
    Gliding
};

// Gives each parameter a readable suffix in the test's name. GoogleTest accepts only letters,
// digits and underscores there, and the names must differ.
std::string MomentName(const ::testing::TestParamInfo<Moment>& info)
{
    constexpr std::array<const char*, 7> names{"BeforeFirstFrame", "WaitingForInput", "MoveRequested", "Travelling",
        "MergeStateRequested", "MergeFound", "Gliding"};
    return names[static_cast<std::size_t>(info.param)];
}

// The merge layout with 10 empty cells and 100 points, stopped at a moment of the
// move (1,4) -> (0,3) and of the merge of four 1s that follows it.
class TurnMomentTest : public BoardScriptTest, public ::testing::WithParamInterface<Moment> {
protected:
    // Plays the same turn each time and returns as soon as the wanted moment is reached, so each
    // later moment passes through all the earlier ones.
    void ReachMoment(Moment moment)
    {
        BuildScene({.record = SavedGame(MergeLayout(1, 10), 100)});
        if (moment == Moment::BeforeFirstFrame)
            return;
        Frames(1);
        if (moment == Moment::WaitingForInput)
            return;
        Tap(1, 4);
        Press(0, 3);
        // The press has chosen the target, but the change of state takes effect only in a later
        // frame, so the board still counts as waiting. This gap is the moment MoveRequested stands
        // for.
        ASSERT_TRUE(WaitsForInput());
        if (moment == Moment::MoveRequested)
            return;
        Frames(3);
        ASSERT_TRUE(board->IsCurrentState<BoardMoveCell>());
        if (moment == Moment::Travelling)
            return;
        RunUntil([this] { return board->moveCount == 1; });
        if (moment == Moment::MergeStateRequested)
            return;
        // mergeCells may not be set yet, so it is tested before its size is read. Four cells are
        // the three 1s of row 0 and the tile that has just landed at (0,3).
        RunUntil([this] { return MergeState()->mergeCells && MergeState()->mergeCells->size() == 4; });
        if (moment == Moment::MergeFound)
            return;
        RunUntil([this] { return MergeState()->isMerging; });
    }

    // Steps one frame at a time so that a short phase is not skipped, and gives up after 600
    // frames, ten seconds of play. It returns void because ASSERT_TRUE can only be used in such a
    // function.
    void RunUntil(const std::function<bool()>& reached)
    {
        for (int i = 0; i < 600 && !reached(); ++i)
            Frames(1);
        ASSERT_TRUE(reached());
    }
};

class ResetMomentTest : public TurnMomentTest {};
class SaveMomentTest : public TurnMomentTest {};

TEST_P(ResetMomentTest, AResetAlwaysStartsAFreshGame)
{
    ReachMoment(GetParam());
    // The second reset hits a game that is itself only just started, so a reset must not rely on
    // the old game having settled.
    for (int reset = 1; reset <= 2; ++reset) {
        SCOPED_TRACE("reset " + std::to_string(reset));
        Post(EventID::resetBoard);
        EXPECT_FALSE(Record().dataCell.has_value());
        Frames(1);
        EXPECT_TRUE(board->IsCurrentState<BoardProcessData>());
        EXPECT_GE(TileCount(), 8) << "only the opening tiles of the new game";
        EXPECT_LE(TileCount(), 10);
        EXPECT_EQ(score->GetCurrScore(), 0) << "no points of the old game";
        EXPECT_EQ(scoreLabel->text, "0");
        FinishTurn();
        Frames(60);
        EXPECT_EQ(LiveTilesUnderBoard(), rows * columns) << "no tile of the old game is left over";
        EXPECT_TRUE(TilesInPlace()) << "no glide of the old game goes on";
        EXPECT_EQ(board->GetStartNode(), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_P(SaveMomentTest, ASaveKeepsTheTilesInFlightWhereTheTurnLeavesThemAndTheResumeEndsTheTurn)
{
    const Moment moment = GetParam();
    ReachMoment(moment);
    Grid saved = MergeLayout(1, 10);
    int savedScore = 100;
    // From the start of the travel the save already puts the tile on its target, (0,3), although
    // it is still on its way.
    if (moment >= Moment::Travelling) {
        saved(1, 4) = 0;
        saved(0, 3) = 1;
    }
    // Once the group is found, the save holds the finished merge: the three 1s are gone, (0,3) is
    // 4, and the score is 100 + 4, even while the tiles are still gliding.
    if (moment >= Moment::MergeFound) {
        saved(0, 0) = saved(0, 1) = saved(0, 2) = 0;
        saved(0, 3) = 4;
        savedScore = 104;
    }
    Post(EventID::saveData);
    EXPECT_EQ(Record().dataCell, saved);
    EXPECT_EQ(Record().currScore, savedScore);

    // Saved before its group merged, the board merges it on resume: the first cell of
    // the group in row order is the anchor.
    const bool unsettled = moment == Moment::Travelling || moment == Moment::MergeStateRequested;
    Grid settled = saved;
    if (unsettled) {
        // In live play the merge gathers at the changed cell, (0,3). After a resume no cell counts
        // as changed, so the same group gathers at (0,0) instead; the points are the same.
        settled(0, 1) = settled(0, 2) = settled(0, 3) = 0;
        settled(0, 0) = 4;
    }
    Revisit();
    Frames(1);
    EXPECT_EQ(WaitsForInput(), !unsettled);
    FinishTurn();
    EXPECT_EQ(Values(), settled) << "nothing dropped: the board still has 13 empty cells";
    EXPECT_EQ(board->mergeCount, unsettled ? 1 : 0);
    EXPECT_EQ(score->GetCurrScore(), unsettled ? 104 : savedScore);
    Frames(60);
    EXPECT_EQ(scoreLabel->text, std::to_string(score->GetCurrScore()));
}

INSTANTIATE_TEST_SUITE_P(Moments, ResetMomentTest,
    ::testing::Values(Moment::BeforeFirstFrame, Moment::WaitingForInput, Moment::MoveRequested, Moment::Travelling,
        Moment::MergeStateRequested, Moment::MergeFound, Moment::Gliding),
    MomentName);

// Before the first frame nothing is saved (see ASaveBeforeTheFirstFrameKeepsTheRecordAndTheListener).
INSTANTIATE_TEST_SUITE_P(Moments, SaveMomentTest,
    ::testing::Values(Moment::WaitingForInput, Moment::MoveRequested, Moment::Travelling, Moment::MergeStateRequested,
        Moment::MergeFound, Moment::Gliding),
    MomentName);

}
