// A touchscreen on the desktop build: fingers play the board as the mouse does.
#include "board/support/BoardScene.h"

#include "board/BoardMoveCell.h"
#include "platform/engine/math/Color.h"

#include <string>
#include <vector>

using namespace boardtest;

namespace {

// A board waiting for the player, run as the desktop build: filler everywhere but the
// top three rows, which are empty.
class DesktopTouchTest : public BoardSceneTest {
protected:
    void SetUp() override
    {
        Grid grid = FilledGrid();
        for (int r = 5; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid(r, c) = 0;
        BuildScene({.record = SavedGame(grid), .platform = engine::RuntimePlatform::LinuxPlayer});
        Frames(1);
        ASSERT_TRUE(WaitsForInput());
        // Any clip played while the scene was being built must go, because the tests compare the
        // whole list of played clips.
        backend.ClearPlayedClips();
    }

    // Each finger helper reports one event and then runs one frame, so the board sees press, move
    // and lift in separate frames. The events of one gesture must carry the same finger number.
    void FingerDown(int row, int column, int finger = 0)
    {
        const engine::Vector2 at = ScreenOf(row, column);
        backend.TouchBegan(at.x, at.y, finger);
        Frames(1);
    }
    void FingerMove(int row, int column, int finger = 0)
    {
        const engine::Vector2 at = ScreenOf(row, column);
        backend.TouchMoved(at.x, at.y, finger);
        Frames(1);
    }
    void FingerUp(int row, int column, int finger = 0)
    {
        const engine::Vector2 at = ScreenOf(row, column);
        backend.TouchEnded(at.x, at.y, finger);
        Frames(1);
    }
    void FingerTap(int row, int column)
    {
        FingerDown(row, column);
        FingerUp(row, column);
    }

    bool Grey(int row, int column) const { return Node(row, column)->m_renderer->color == engine::Color::grey(); }
};

using Clips = std::vector<std::string>;

TEST_F(DesktopTouchTest, AFingerTapPicksATileAndASecondTapMovesIt)
{
    // Node looks a tile up by its cell, so the pointer is taken while the tile still stands at (4,
    // 2); after the turn the same object must be found at (6, 3).
    NodeScript* tile = Node(4, 2);
    FingerTap(4, 2);
    EXPECT_EQ(board->GetStartNode(), tile);
    EXPECT_TRUE(tile->isRotate);
    FingerTap(6, 3);
    EXPECT_EQ(backend.playedClips(), (Clips{"startClick", "endClick"}));
    // The state is checked before FinishTurn, while the move is still under way.
    EXPECT_TRUE(board->IsCurrentState<BoardMoveCell>());
    FinishTurn();
    EXPECT_EQ(Node(6, 3), tile);
    EXPECT_EQ(board->moveCount, 1);
}

TEST_F(DesktopTouchTest, AFingerDragGreysTheCellUnderItAndItsLiftMakesTheMove)
{
    NodeScript* tile = Node(4, 2);
    FingerDown(4, 2);
    FingerMove(5, 2);
    EXPECT_TRUE(Grey(5, 2));
    FingerMove(6, 3);
    EXPECT_FALSE(Grey(5, 2));
    EXPECT_TRUE(Grey(6, 3));
    FingerUp(6, 3);
    FinishTurn();
    EXPECT_EQ(Node(6, 3), tile);
    EXPECT_FALSE(Grey(6, 3));
}

TEST_F(DesktopTouchTest, AFingerAndItsMouseTwinPickOnce)
{
    // A system that also reports the finger as the mouse, in the same frame.
    const engine::Vector2 at = ScreenOf(4, 2);
    backend.TouchBegan(at.x, at.y);
    backend.MouseDown(at.x, at.y);
    Frames(1);
    backend.TouchEnded(at.x, at.y);
    backend.MouseUp(at.x, at.y);
    Frames(1);
    EXPECT_EQ(board->GetStartNode(), Node(4, 2));
    // The list is compared whole, so a second pick that sounded its clip again would fail here.
    EXPECT_EQ(backend.playedClips(), (Clips{"startClick"}));
}

TEST_F(DesktopTouchTest, ASecondFingerDoesNotPlay)
{
    FingerDown(4, 2);
    // Finger 0 stays down throughout. Finger 1 lands on a filled cell and lifts over an empty one,
    // so if it counted it could change the pick or start a move.
    FingerDown(4, 3, 1);
    FingerUp(6, 3, 1);
    EXPECT_EQ(board->GetStartNode(), Node(4, 2));
    EXPECT_EQ(backend.playedClips(), (Clips{"startClick"}));
    EXPECT_TRUE(WaitsForInput());
}

}
