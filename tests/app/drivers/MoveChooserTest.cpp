/*
 * Checks the autoplay move picker on hand-made boards, where 0 is an empty cell and another number
 * a tile. Reachable is tested alone first, as the test of ChooseMove then uses it to judge the
 * picked moves.
 */
#include "app/drivers/MoveChooser.h"

#include <gtest/gtest.h>

namespace {

// The empty braces zero every cell, which makes the board empty.
MoveChooser::Grid Empty() { return {}; }

TEST(MoveChooser, ReachabilityFollowsTheHexNeighbours)
{
    // A wall of tiles across column 2 cuts the board in two.
    MoveChooser::Grid grid = Empty();
    for (int r = 0; r < MoveChooser::rows; ++r)
        grid[r][2] = 1;
    grid[0][0] = 4;
    EXPECT_TRUE(MoveChooser::Reachable(grid, {0, 0}, {7, 1}));
    EXPECT_FALSE(MoveChooser::Reachable(grid, {0, 0}, {0, 3}));
    // Odd columns sit higher: (3,1) touches (3,0) and (4,0), not (2,0).
    MoveChooser::Grid ring = Empty();
    for (int r = 0; r < MoveChooser::rows; ++r)
        for (int c = 0; c < MoveChooser::columns; ++c)
            ring[r][c] = 2;
    // With every other cell filled, the tile at (3,1) can reach only a direct neighbour, so each
    // check tests one adjacency.
    ring[3][1] = 8;
    ring[4][0] = 0;
    ring[2][0] = 0;
    EXPECT_TRUE(MoveChooser::Reachable(ring, {3, 1}, {4, 0}));
    EXPECT_FALSE(MoveChooser::Reachable(ring, {3, 1}, {2, 0}));
}

TEST(MoveChooser, ChoosesMostlyReachableMovesFromATileToAnEmptyCell)
{
    MoveChooser::Grid grid = Empty();
    for (int r = 0; r < MoveChooser::rows; ++r)
        grid[r][2] = 1;
    grid[0][0] = 4;
    MoveChooser player(3);
    int unreachable = 0;
    for (int i = 0; i < 200; ++i) {
        const auto move = player.ChooseMove(grid);
        ASSERT_TRUE(move);
        EXPECT_NE(grid[move->from.row][move->from.column], 0);
        EXPECT_EQ(grid[move->to.row][move->to.column], 0);
        unreachable += !MoveChooser::Reachable(grid, move->from, move->to);
    }
    // Both bounds matter: some picks must be out of reach, but fewer than 60 of 200, which is
    // under 30 percent.
    EXPECT_GT(unreachable, 0);
    EXPECT_LT(unreachable, 60);
}

// With no 0 on the board there is no target cell, so the result is empty.
TEST(MoveChooser, NoMoveOnAFullBoard)
{
    MoveChooser::Grid grid = Empty();
    for (auto& row : grid)
        row.fill(2);
    MoveChooser player(1);
    EXPECT_FALSE(player.ChooseMove(grid));
}

}
