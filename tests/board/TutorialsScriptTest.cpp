#include "board/support/BoardScene.h"

#include "board/BoardMoveCell.h"
#include "board/BoardProcessData.h"
#include "core/events/EventDispatcherExtension.h"

#include <string>
#include <vector>

using namespace boardtest;

namespace {

class TutorialsScriptTest : public BoardSceneTest {
protected:
    // The hand points at a cell from 0.2 to the right and 0.5 below its centre,
    // moving up and down by up to 0.5 from there.
    void ExpectHandAt(int row, int column)
    {
        SCOPED_TRACE("hand at " + std::to_string(row) + "," + std::to_string(column));
        ASSERT_TRUE(hand->activeSelf());
        const engine::Vector3 cell = Node(row, column)->transform()->position();
        const engine::Vector3 at = hand->transform()->position();
        EXPECT_NEAR(at.x, cell.x + 0.2f, 1e-4);
        EXPECT_GE(at.y, cell.y - 0.5f - 1e-4f);
        EXPECT_LE(at.y, cell.y + 1e-4f);
    }

    std::vector<std::string> Played() const { return backend.playedClips(); }
};

TEST_F(TutorialsScriptTest, TheFirstGameRunsTheScriptedOpening)
{
    BuildScene({.tutorial = true});
    engine::GameObject* line = engine::GameObject::Create("FreeStepLine");
    line->SetActive(false);
    tutorial->freeStepLine = line;

    // The opening drops nothing: step 0's six tiles come instead, and the hand points at (1,1).
    Frames(2);
    Grid expected = EmptyGrid();
    expected(1, 1) = expected(2, 5) = expected(1, 5) = 1;
    expected(4, 0) = expected(5, 0) = 2;
    expected(5, 3) = 4;
    EXPECT_EQ(Values(), expected);
    EXPECT_TRUE(WaitsForInput());
    EXPECT_TRUE(board->isFirstNumber);
    ExpectHandAt(1, 1);

    // Only (1,1) may be picked, and only (1,4) is its target; other presses are ignored silently.
    backend.ClearPlayedClips();
    Tap(2, 5);
    Tap(0, 0);
    EXPECT_EQ(board->GetStartNode(), nullptr);
    EXPECT_TRUE(Played().empty());
    ExpectHandAt(1, 1);
    Tap(1, 1);
    EXPECT_EQ(board->GetStartNode(), Node(1, 1));
    EXPECT_EQ(Played(), std::vector<std::string>{"startClick"});
    ExpectHandAt(1, 4);
    Tap(2, 5);
    Tap(3, 3);
    EXPECT_EQ(board->GetStartNode(), Node(1, 1));
    EXPECT_EQ(Played(), std::vector<std::string>{"startClick"});
    ExpectHandAt(1, 4);
    Tap(1, 4);
    EXPECT_TRUE(board->IsCurrentState<BoardMoveCell>());
    EXPECT_EQ(tutorial->indexStep, 1);
    FinishTurn();

    // Three 1s touch and stay; step 1 drops its two tiles and the hand points at (0,0), then (2,4).
    EXPECT_EQ(Value(1, 4), 1);
    EXPECT_EQ(Value(0, 0), 1);
    EXPECT_EQ(Value(3, 2), 2);
    EXPECT_EQ(TileCount(), 8);
    EXPECT_EQ(score->GetCurrScore(), 0);
    ExpectHandAt(0, 0);
    Tap(0, 0);
    ExpectHandAt(2, 4);
    Tap(2, 4);
    EXPECT_FALSE(hand->activeSelf()) << "the hand hides as the free step comes, before the merge";
    EXPECT_TRUE(line->activeSelf()) << "and the line tells the player to go on alone";
    FinishTurn();

    // The fourth 1 merges the four into a 4 at (2,4), for 4 points; step 2 drops a 2 at (5,1).
    EXPECT_EQ(Value(2, 4), 4);
    EXPECT_EQ(Value(1, 4), 0);
    EXPECT_EQ(Value(1, 5), 0);
    EXPECT_EQ(Value(2, 5), 0);
    EXPECT_EQ(score->GetCurrScore(), 4);
    EXPECT_EQ(tutorial->countMergedCells, 1);
    EXPECT_EQ(Value(5, 1), 2);
    EXPECT_EQ(TileCount(), 6);
    EXPECT_TRUE(TutorialsScript::IsShowing());
    EXPECT_FALSE(hand->activeSelf());

    // A free move that merges nothing drops nothing at all.
    Move(5, 3, 6, 3);
    EXPECT_EQ(Value(6, 3), 4);
    EXPECT_EQ(TileCount(), 6);
    EXPECT_EQ(tutorial->indexStep, 3);
    EXPECT_TRUE(TutorialsScript::IsShowing());
    EXPECT_TRUE(line->activeSelf());

    // The four 2s: the second merge ends the tutorial, and the top-up applies at once.
    Move(3, 2, 4, 1);
    EXPECT_EQ(Value(4, 1), 8);
    EXPECT_EQ(score->GetCurrScore(), 12);
    EXPECT_FALSE(TutorialsScript::IsShowing());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(line->activeSelf());
    EXPECT_EQ(TileCount(), 3 + 2) << "three tiles left and two dropped on a board 90% empty";

    // The next entry of the merge state drops the first random batch.
    Index target(3, 1);
    for (const Index& cell : {Index(3, 1), Index(4, 2), Index(5, 2)})
        if (Value(cell.X, cell.Y) == 0) {
            target = cell;
            break;
        }
    ASSERT_EQ(Value(target.X, target.Y), 0);
    const int before = TileCount();
    Tap(4, 1);
    Tap(target.X, target.Y);
    for (int i = 0; i < 600 && board->moveCount < 5; ++i)
        Frames(1);
    Frames(1);
    EXPECT_TRUE(board->IsCurrentState<BoardProcessData>());
    EXPECT_FALSE(board->isFirstNumber);
    EXPECT_GE(TileCount() - before, 8);
    EXPECT_LE(TileCount() - before, 10);
}

TEST_F(TutorialsScriptTest, AfterTheFirstRunTheGameOpensAsUsual)
{
    BuildScene();
    Frames(1);
    EXPECT_FALSE(TutorialsScript::IsShowing());
    EXPECT_FALSE(board->isFirstNumber);
    EXPECT_GE(TileCount(), 8);
    EXPECT_LE(TileCount(), 10);
    FinishTurn();
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(TutorialsScriptTest, AResetDuringTheTutorialStartsAnOrdinaryGame)
{
    BuildScene({.tutorial = true});
    Frames(2);
    Tap(1, 1);
    ASSERT_TRUE(hand->activeSelf());
    EventDispatcherExtension::PostEvent(nullptr, EventID::resetBoard);
    EXPECT_FALSE(TutorialsScript::IsShowing());
    EXPECT_FALSE(hand->activeSelf());
    Frames(1);
    EXPECT_GE(TileCount(), 8) << "the opening batch of an ordinary game";
    EXPECT_LE(TileCount(), 10);
}

}
