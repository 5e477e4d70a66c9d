#include "board/support/BoardScene.h"

#include "board/BoardMoveCell.h"
#include "board/BoardProcessData.h"

#include <cmath>
#include <vector>

using namespace boardtest;

namespace {

class BoardMoveCellTest : public BoardSceneTest {
protected:
    // Picks the tile and the target; the route is found, the move not yet begun.
    void Request(int fromRow, int fromColumn, int toRow, int toColumn)
    {
        Tap(fromRow, fromColumn);
        Press(toRow, toColumn);
        ASSERT_FALSE(board->GetPathFlow().empty());
        route = board->GetPathFlow();
    }

    // Runs the travel, noting the tile's world position after every frame.
    std::vector<engine::Vector3> Travel(NodeScript* tile)
    {
        std::vector<engine::Vector3> positions;
        for (int i = 0; i < 600 && board->moveCount == 0; ++i) {
            Frames(1);
            positions.push_back(tile->transform()->position());
        }
        return positions;
    }

    engine::Vector3 Centre(const Index& cell) const
    {
        return board->transform()->TransformPoint(Node(cell.X, cell.Y)->transform()->localPosition);
    }

    BoardScript::IndexList route;
};

// Distance from a point to the segment between a and b.
float DistanceToSegment(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b)
{
    const engine::Vector3 ab = b - a;
    const float length = engine::Vector3::Dot(ab, ab);
    float t = length > 0 ? engine::Vector3::Dot(p - a, ab) / length : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return engine::Vector3::Distance(p, a + ab * t);
}

TEST_F(BoardMoveCellTest, TheTileTravelsThroughEveryRouteCentreAtTheBoardSpeed)
{
    // A corridor that turns: the tile at (0,0) can reach (2,2) only through (1,0), (1,1).
    Grid grid = FilledGrid();
    grid(0, 0) = 512;
    grid(1, 0) = grid(1, 1) = grid(2, 2) = 0;
    BuildScene({.record = SavedGame(grid), .speedMove = 6});
    Frames(1);
    NodeScript* tile = Node(0, 0);
    Request(0, 0, 2, 2);
    ASSERT_EQ(route.size(), 3u);
    const engine::Vector3 start = tile->transform()->position();
    const std::vector<engine::Vector3> positions = Travel(tile);

    std::vector<engine::Vector3> corners{start};
    for (const auto& cell : route)
        corners.push_back(Centre(*cell));
    // Each frame's position lies on the leg being travelled, never across a corner.
    std::size_t leg = 0;
    engine::Vector3 previous = start;
    for (const engine::Vector3& p : positions) {
        while (leg + 1 < corners.size() - 1 && DistanceToSegment(p, corners[leg], corners[leg + 1]) > 1e-4f)
            ++leg;
        EXPECT_LT(DistanceToSegment(p, corners[leg], corners[leg + 1]), 1e-4f) << "leg " << leg;
        EXPECT_LE(engine::Vector3::Distance(previous, p), 6.0f / 60.0f + 1e-4f);
        previous = p;
    }
    // The tile stands on every waypoint, the last one included, for a frame before going on.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        int framesOn = 0;
        for (const engine::Vector3& p : positions)
            framesOn += engine::Vector3::Distance(p, corners[i]) < 1e-4f ? 1 : 0;
        EXPECT_GE(framesOn, 2) << "waypoint " << i;
    }
}

TEST_F(BoardMoveCellTest, AfterTheMoveTheTargetHoldsTheTileAndTheStartIsEmpty)
{
    Grid grid = FilledGrid();
    grid(3, 2) = 512;
    grid(4, 2) = 0;
    BuildScene({.record = SavedGame(grid)});
    Frames(1);
    NodeScript* tile = Node(3, 2);
    const std::shared_ptr<Index> targetLocation = Node(4, 2)->Location;
    Request(3, 2, 4, 2);
    ASSERT_EQ(route.size(), 1u) << "a target next to the tile is a one-cell route";
    Frames(1);
    EXPECT_EQ(Value(3, 2), 0) << "the start shows an empty cell while the tile travels";
    EXPECT_NE(Node(3, 2), tile);
    EXPECT_EQ(tile->m_renderer->sortingOrder, NodeScript::orderMove);
    Travel(tile);

    EXPECT_EQ(board->moveCount, 1);
    EXPECT_EQ(Node(4, 2), tile);
    EXPECT_EQ(tile->Location->X, 4);
    EXPECT_EQ(tile->Location->Y, 2);
    EXPECT_NE(tile->Location, targetLocation) << "a fresh Location";
    EXPECT_EQ(Value(3, 2), 0);
    EXPECT_TRUE(Node(3, 2)->IsWalkable);
    EXPECT_EQ(board->GetStartNode(), nullptr);
    EXPECT_EQ(board->GetEndNode(), nullptr);
    EXPECT_TRUE(board->GetPathFlow().empty());
    EXPECT_FALSE(tile->isRotate);
    EXPECT_EQ(LiveTilesUnderBoard(), rows * columns);
}

TEST_F(BoardMoveCellTest, ATileLandsOnAScaledBoard)
{
    // Through the board's scale a waypoint's position is not reproduced exactly.
    for (const float scale : {1.0f, 0.9f, 1.1f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Grid grid = FilledGrid();
        grid(0, 2) = 512;
        grid(1, 2) = 0;
        BuildScene({.record = SavedGame(grid)});
        board->transform()->localScale = {scale, scale, 1};
        Frames(1);
        NodeScript* tile = Node(0, 2);
        Move(0, 2, 1, 2);
        EXPECT_EQ(Node(1, 2), tile);
    }
}

TEST_F(BoardMoveCellTest, TheTargetIsQueuedAfterTheCellsQueuedBefore)
{
    // A merge on an almost empty board: its turn ends with two top-up tiles queued.
    Grid grid = EmptyGrid();
    grid(0, 0) = grid(0, 1) = grid(0, 2) = grid(1, 4) = 1;
    BuildScene({.record = SavedGame(grid)});
    Frames(1);
    Move(1, 4, 0, 3);
    const auto queuedBefore = board->GetIndexModifyCell();
    ASSERT_EQ(queuedBefore.size(), 2u);

    const std::shared_ptr<Index> target = board->GetEmptyCells().back();
    const std::shared_ptr<Index> targetLocation = Node(target->X, target->Y)->Location;
    Tap(0, 3);
    Tap(target->X, target->Y);
    for (int i = 0; i < 600 && board->moveCount == 1; ++i)
        Frames(1);
    const auto& queued = board->GetIndexModifyCell();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0], queuedBefore[0]);
    EXPECT_EQ(queued[1], queuedBefore[1]);
    EXPECT_EQ(queued[2], targetLocation);
}

}
