/*
 * Drives a built board scene with presses, drags and touches and checks which tile gets picked,
 * which cell turns grey, and when a move or the end of the game follows. Start builds a board with
 * a known layout, runs one frame so that it waits for input, and clears the clips, so that what is
 * heard later comes from the test's own input. Node pointers are kept across a move, because a
 * move carries the same NodeScript to its new cell. The tests for the end of the game build their
 * own full or nearly full grid instead.
 */
#include "board/support/BoardScene.h"

#include "board/BoardMoveCell.h"
#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/math/Color.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace boardtest;

namespace {

// A board that waits for the player: filler everywhere except an empty region in the
// top rows (rows 5 to 7) and a walled-off empty cell at (0,0).
class BoardInputDataTest : public BoardSceneTest {
protected:
    static Grid Layout()
    {
        Grid grid = FilledGrid();
        for (int r = 5; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid(r, c) = 0;
        // Its neighbours are filler tiles, so no path leads here: an empty target that cannot be
        // reached.
        grid(0, 0) = 0;
        return grid;
    }

    void Start(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer)
    {
        BuildScene({.record = SavedGame(Layout()), .platform = platform});
        Frames(1);
        ASSERT_TRUE(WaitsForInput());
        backend.ClearPlayedClips();
    }

    std::vector<std::string> Played() const { return backend.playedClips(); }
    bool Grey(int row, int column) const { return Node(row, column)->m_renderer->color == engine::Color::grey(); }
    // Lets a test rule out a second grey cell, which Grey alone would miss.
    int GreyCount() const
    {
        int count = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                count += Grey(r, c) ? 1 : 0;
        return count;
    }
};

using Clips = std::vector<std::string>;

TEST_F(BoardInputDataTest, APressOnAnEmptyCellWithNoTilePickedDoesNothing)
{
    Start();
    Tap(6, 2);
    EXPECT_EQ(board->GetStartNode(), nullptr);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(WaitsForInput());
}

TEST_F(BoardInputDataTest, TappingATileThenAnEmptyCellMakesTheMove)
{
    Start();
    NodeScript* tile = Node(4, 2);
    Tap(4, 2);
    EXPECT_EQ(board->GetStartNode(), tile) << "the release over the same tile changes nothing";
    EXPECT_TRUE(tile->isRotate) << "the picked tile wobbles";
    EXPECT_EQ(Played(), Clips({"startClick"}));
    Tap(6, 3);
    EXPECT_EQ(Played(), Clips({"startClick", "endClick"}));
    // Checked here because FinishTurn carries the turn on to its end, and by then the board has
    // left this state.
    EXPECT_TRUE(board->IsCurrentState<BoardMoveCell>());
    FinishTurn();
    EXPECT_EQ(board->moveCount, 1);
    EXPECT_EQ(Node(6, 3), tile);
    EXPECT_FALSE(tile->isRotate);
}

TEST_F(BoardInputDataTest, ADragGreysTheEmptyCellUnderThePointerAndTheReleaseMakesTheMove)
{
    Start();
    NodeScript* tile = Node(4, 2);
    Press(4, 2);
    DragOver(5, 2);
    EXPECT_TRUE(Grey(5, 2));
    DragOver(6, 2);
    EXPECT_TRUE(Grey(6, 2));
    EXPECT_FALSE(Grey(5, 2));
    // Over a tile, and over the picked tile, the last grey cell stays grey.
    DragOver(3, 2);
    DragOver(4, 2);
    EXPECT_TRUE(Grey(6, 2));
    EXPECT_EQ(GreyCount(), 1);
    // The grey mark moves from (6,2) to (7,4), so the count stays 1.
    DragOver(7, 4);
    EXPECT_EQ(GreyCount(), 1);
    Release(7, 4);
    EXPECT_EQ(GreyCount(), 0) << "the release turns the grey cell white";
    FinishTurn();
    EXPECT_EQ(Node(7, 4), tile);
}

// The grey cell of a drag is the target the tile moves into: that empty cell goes back
// to the pool, and the next move takes it out again for the cell it leaves.
TEST_F(BoardInputDataTest, ACellGreyedUnderAnEarlierDragGreysAgainInItsNextPlace)
{
    Start();
    // Taken before the first move, to recognise the same object when it comes back at (4,3).
    const NodeScript* greyed = Node(6, 3);
    Press(4, 2);
    DragOver(6, 3);
    Release(6, 3);
    FinishTurn();
    Tap(4, 3);
    // An empty neighbour of (4,3) to move to: the one the first move left, unless a new tile landed there.
    const std::vector<std::pair<int, int>> neighbours{{4, 2}, {5, 3}, {5, 2}, {5, 4}, {4, 4}};
    const auto target = std::ranges::find_if(neighbours,
        [this](const auto& cell) { return Value(cell.first, cell.second) == 0; });
    ASSERT_NE(target, neighbours.end());
    Tap(target->first, target->second);
    ASSERT_TRUE(board->IsCurrentState<BoardMoveCell>());
    // Without this the test would prove nothing: another object at (4,3) would have no earlier
    // grey to get over.
    ASSERT_EQ(Node(4, 3), greyed) << "the pool hands the same empty cell out again";
    FinishTurn();
    Press(3, 3);
    DragOver(4, 3);
    EXPECT_TRUE(Grey(4, 3));
    EXPECT_EQ(GreyCount(), 1);
}

TEST_F(BoardInputDataTest, PickingAnotherTileReplacesTheSelection)
{
    Start();
    NodeScript* first = Node(4, 2);
    NodeScript* second = Node(4, 3);
    Tap(4, 2);
    Tap(4, 3);
    EXPECT_EQ(board->GetStartNode(), second);
    EXPECT_FALSE(first->isRotate);
    EXPECT_TRUE(second->isRotate);
    EXPECT_EQ(Played(), Clips({"startClick", "startClick"}));
}

TEST_F(BoardInputDataTest, AnUnreachableTargetGivesTheNoticeAndNoMove)
{
    Start();
    NodeScript* tile = Node(4, 2);
    Tap(4, 2);
    // A press without a release: the notice has to come on the press already.
    Press(0, 0);
    EXPECT_EQ(Played(), Clips({"startClick", "incorrect"}));
    EXPECT_TRUE(message->activeSelf());
    EXPECT_TRUE(WaitsForInput());
    EXPECT_EQ(board->GetStartNode(), tile) << "the tile stays picked";
    EXPECT_EQ(board->GetEndNode(), Node(0, 0));
    Frames(125);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_EQ(board->moveCount, 0);
}

TEST_F(BoardInputDataTest, NothingIsReadWhileTheSettingsMenuIsOpen)
{
    Start();
    // The event carries a bool in std::any: true stands for an open menu and locks the input,
    // false unlocks it.
    EventDispatcherExtension::PostEvent(nullptr, EventID::isShowMenuSetting, std::any(true));
    Tap(4, 2);
    EXPECT_EQ(board->GetStartNode(), nullptr);
    EXPECT_TRUE(Played().empty());
    EventDispatcherExtension::PostEvent(nullptr, EventID::isShowMenuSetting, std::any(false));
    // The same tap as before, so the menu alone makes the difference.
    Tap(4, 2);
    EXPECT_EQ(board->GetStartNode(), Node(4, 2));
}

TEST_F(BoardInputDataTest, EachPlatformReadsItsOwnPointer)
{
    using engine::RuntimePlatform;
    // The desktop reads the mouse, and a touch there acts as the mouse.
    enum class Reads { MouseAndTouch, Touch, Nothing };
    struct Case {
        RuntimePlatform platform;
        Reads reads;
    };
    // The players for Windows, macOS and the web read neither pointer, which the table pins down
    // along with the platforms that do read one.
    const std::vector<Case> cases{{RuntimePlatform::LinuxPlayer, Reads::MouseAndTouch},
        {RuntimePlatform::LinuxEditor, Reads::MouseAndTouch}, {RuntimePlatform::WindowsEditor, Reads::MouseAndTouch},
        {RuntimePlatform::OSXEditor, Reads::MouseAndTouch}, {RuntimePlatform::Android, Reads::Touch},
        {RuntimePlatform::IPhonePlayer, Reads::Touch}, {RuntimePlatform::WindowsPlayer, Reads::Nothing},
        {RuntimePlatform::OSXPlayer, Reads::Nothing}, {RuntimePlatform::WebGLPlayer, Reads::Nothing}};
    for (const Case& c : cases) {
        SCOPED_TRACE("platform " + std::to_string(static_cast<int>(c.platform)));
        // Every platform gets a new scene, so no tile picked under the previous one remains.
        Start(c.platform);
        // Mouse and touch go to different tiles, so the start node tells which one was read. On
        // Linux the mouse picks (4,2) and the touch then replaces it with (4,3); on Android the
        // mouse leaves no start node and the touch picks (4,3).
        const engine::Vector2 mouseTile = ScreenOf(4, 2);
        backend.MouseDown(mouseTile.x, mouseTile.y);
        Frames(1);
        backend.MouseUp(mouseTile.x, mouseTile.y);
        Frames(1);
        EXPECT_EQ(board->GetStartNode(), c.reads == Reads::MouseAndTouch ? Node(4, 2) : nullptr) << "by the mouse";
        const engine::Vector2 touchTile = ScreenOf(4, 3);
        backend.TouchBegan(touchTile.x, touchTile.y);
        Frames(1);
        backend.TouchEnded(touchTile.x, touchTile.y);
        Frames(1);
        EXPECT_EQ(board->GetStartNode(), c.reads == Reads::Nothing ? nullptr : Node(4, 3)) << "by a touch";
    }
}

TEST_F(BoardInputDataTest, ATouchDragMakesTheMoveOnAPhone)
{
    Start(engine::RuntimePlatform::Android);
    NodeScript* tile = Node(4, 2);
    const engine::Vector2 from = ScreenOf(4, 2);
    const engine::Vector2 over = ScreenOf(5, 2);
    const engine::Vector2 to = ScreenOf(6, 3);
    backend.TouchBegan(from.x, from.y);
    Frames(1);
    backend.TouchMoved(over.x, over.y);
    Frames(1);
    EXPECT_TRUE(Grey(5, 2));
    backend.TouchMoved(to.x, to.y);
    Frames(1);
    // No Frames call follows: FinishTurn runs the frames that read the release.
    backend.TouchEnded(to.x, to.y);
    FinishTurn();
    EXPECT_EQ(Node(6, 3), tile);
    EXPECT_EQ(GreyCount(), 0);
}

TEST_F(BoardInputDataTest, AFullBoardPostsFinishedOncePerEntry)
{
    // Start does not fit here: it asserts that the board waits for input, and a full board reaches
    // its end in the first frame.
    BuildScene({.record = SavedGame(FilledGrid())});
    EXPECT_EQ(Posted(EventID::finished), 0);
    Frames(1);
    EXPECT_EQ(Posted(EventID::finished), 1);
    EXPECT_TRUE(board->isFinishedGame);
    EXPECT_FALSE(board->isDisableInputPlayScreen);
    Frames(120);
    EXPECT_EQ(Posted(EventID::finished), 1);
}

TEST_F(BoardInputDataTest, ATurnThatFillsTheBoardEndsTheGame)
{
    // One empty cell: the move leaves one behind, which the batch fills.
    Grid grid = FilledGrid();
    // The grid has a hole at (0,2), beside the 512. Moving the 512 there opens (0,1), and the
    // turn's new tile closes it, so the board is full with no room for another turn.
    grid(0, 1) = 512;
    grid(0, 2) = 0;
    BuildScene({.record = SavedGame(grid)});
    Frames(1);
    EXPECT_EQ(Posted(EventID::finished), 0);
    Move(0, 1, 0, 2);
    EXPECT_FALSE(board->HasEmptyCell());
    EXPECT_TRUE(board->GetEmptyCells().empty());
    EXPECT_EQ(Posted(EventID::finished), 1);
    Frames(120);
    EXPECT_EQ(Posted(EventID::finished), 1);
    EXPECT_TRUE(board->isFinishedGame);
}

TEST_F(BoardInputDataTest, AGameThatEndsWhileTheMenuIsOpenStaysLockedUntilTheMenuCloses)
{
    Grid grid = FilledGrid();
    grid(0, 1) = 512;
    grid(0, 2) = 0;
    BuildScene({.record = SavedGame(grid)});
    Frames(1);
    // The move is under way when the menu opens; its turn fills the board.
    Tap(0, 1);
    Tap(0, 2);
    // The lock must hold back new input only: the move that has started still has to run to its
    // end, or the board would not be finished below.
    EventDispatcherExtension::PostEvent(nullptr, EventID::isShowMenuSetting, std::any(true));
    FinishTurn();
    ASSERT_TRUE(board->isFinishedGame);
    // The end of the game must not clear the lock that the menu set.
    EXPECT_TRUE(board->IsDisableInputGamePlayScreen()) << "the menu still shows";
    // The clips of the move itself would otherwise hide whether the tap below makes a sound.
    backend.ClearPlayedClips();
    Tap(3, 3);
    EXPECT_EQ(board->GetStartNode(), nullptr);
    EXPECT_TRUE(Played().empty());

    EventDispatcherExtension::PostEvent(nullptr, EventID::isShowMenuSetting, std::any(false));
    Tap(3, 3);
    EXPECT_EQ(board->GetStartNode(), Node(3, 3)) << "a tile can be picked again once the menu has closed";
}

}
