#include "board/PathFinder.h"

#include "TileBoard.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tile_test::Cells;
using tile_test::TileBoard;
using Picture = std::vector<std::string>;

class PathFinderTest : public ::testing::Test {
protected:
    PathFinderTest() { engine::Debug::SetEcho(false); }

    // An 8 x 6 board of empty cells with the start tile and the target at the given cells.
    static Picture OpenBoard(std::pair<int, int> start, std::pair<int, int> target)
    {
        Picture rows(8, std::string(6, '.'));
        rows[static_cast<std::size_t>(start.first)][static_cast<std::size_t>(start.second)] = 'S';
        rows[static_cast<std::size_t>(target.first)][static_cast<std::size_t>(target.second)] = 'T';
        return rows;
    }

    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
};

TEST_F(PathFinderTest, EqualCandidatesAreTriedInTheOrderOfTheirSortRule)
{
    const struct {
        const char* rule;
        Picture board;
        Cells route;
    } cases[] = {
        // From S two equal candidates, right (2,3) and left (2,1): slot order, the right first.
        {"two: slot order", {"#####", "#####", "#.S.#", "#.#.#", "##T##"}, {{2, 3}, {3, 3}, {4, 2}}},
        // Three candidates: (0,1) and (1,3) of equal F, then (2,2), smaller but a dead end.
        // The compare-and-swap steps try (2,2), then (1,3), then (0,1): the long way round.
        {"three: compare and swap", {"..####", ".#S.##", ".#.#.#", ".###.#", ".###.#", "T###.#", ".....#", "######"},
            {{1, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {6, 3}, {6, 2}, {6, 1}, {6, 0}, {5, 0}}},
        // Four candidates, two pairs of equal F: insertion keeps slot order, right before left.
        {"four: insertion", {"#####", "#.#.#", "#.S.#", "#.#.#", "#.#.#", "##T##"}, {{2, 3}, {3, 3}, {4, 3}, {5, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        TileBoard board(c.board);
        EXPECT_EQ(board.Route(), c.route);
    }
}

TEST_F(PathFinderTest, NeighboursDependOnTheParityOfTheColumn)
{
    const struct {
        std::pair<int, int> start;
        std::pair<int, int> target;
        Cells route;
    } cases[] = {
        // Even columns touch rows X-1 and X of the columns beside them, odd ones X and X+1.
        {{2, 2}, {1, 3}, {{1, 3}}},
        {{2, 2}, {1, 1}, {{1, 1}}},
        {{2, 2}, {3, 3}, {{2, 3}, {3, 3}}},
        {{2, 3}, {3, 4}, {{3, 4}}},
        {{2, 3}, {3, 2}, {{3, 2}}},
        {{2, 3}, {1, 4}, {{1, 3}, {1, 4}}},
        // From corner to corner: edges are never crossed.
        {{0, 0}, {7, 5}, {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {6, 5}, {7, 5}}},
        {{7, 5}, {0, 0}, {{7, 4}, {6, 4}, {5, 3}, {4, 3}, {4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}},
        {{0, 5}, {7, 0}, {{1, 4}, {1, 3}, {2, 3}, {3, 2}, {4, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 0}}},
        {{7, 0}, {0, 5}, {{6, 1}, {6, 2}, {5, 2}, {4, 3}, {3, 3}, {3, 4}, {2, 4}, {1, 4}, {0, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start.first << "," << c.start.second);
        TileBoard board(OpenBoard(c.start, c.target));
        EXPECT_EQ(board.Route(), c.route);
    }
}

TEST_F(PathFinderTest, TilesInTheWayLeaveNoRoute)
{
    const Picture boards[] = {
        // A wall of tiles across the board.
        {"..S...", "......", "......", "######", "......", "......", "......", "....T."},
        // The target enclosed by its six neighbours.
        {"S.....", "......", "......", "...#..", "..#T#.", "..###.", "......", "......"},
        // The start tile enclosed.
        {"......", ".#....", "#S#...", "###...", "......", "......", "......", ".....T"},
    };
    for (const Picture& picture : boards) {
        TileBoard board(picture);
        EXPECT_EQ(board.Route(), Cells{});
    }
}

TEST_F(PathFinderTest, RouteHoldsTheCellsOwnLocationsTargetLastStartExcluded)
{
    TileBoard board({"S.", "..", ".T"});

    board.pathFinder.setStartNode(board.start);
    board.pathFinder.setEndNode(board.target);
    const std::vector<std::shared_ptr<Index>> route = board.pathFinder.FindPath();

    ASSERT_EQ(TileBoard::CellsOf(route), (Cells{{1, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(route[0], board.at(1, 0)->Location);
    EXPECT_EQ(route[1], board.at(1, 1)->Location);
    EXPECT_EQ(route[2], board.target->Location);
}

TEST_F(PathFinderTest, TargetIsRecognisedByItsOwnLocationObject)
{
    // A single column; the cell at row 1 carries a Location equal to the target's
    // (a stale coordinate) but is another cell: the search passes through it.
    TileBoard board({"S", ".", ".", "T"});
    const std::shared_ptr<Index> stale = std::make_shared<Index>(3, 0);
    board.at(1, 0)->Location = stale;

    board.pathFinder.setStartNode(board.start);
    board.pathFinder.setEndNode(board.target);
    const std::vector<std::shared_ptr<Index>> route = board.pathFinder.FindPath();

    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0], stale);
    EXPECT_EQ(route[2], board.target->Location);
}

TEST_F(PathFinderTest, OpenCellIsTakenOverOnlyFromACellOfLowerCostThanItsParent)
{
    // Row 1 is the only way; its cell (1,1) is left marked Open by an earlier
    // search with parent P. Whether the start may take it over compares the
    // start's cost with P's, the step counted being the one to P in both.
    const struct {
        const char* parent;
        bool parentCostly;
        Cells route;
    } cases[] = {
        {"far parent of cost 0", false, {}},
        {"far parent of some cost", true, {{1, 1}, {2, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        TileBoard board({".S.", "#.#", ".T.", "...", "..."});
        NodeScript* parent = board.at(4, 2);
        board.pathFinder.setStartNode(board.start);
        board.pathFinder.setEndNode(board.target);
        if (c.parentCostly)
            parent->SetParentNode(board.at(4, 1));
        NodeScript* open = board.at(1, 1);
        open->SetParentNode(parent);
        open->State = NodeState::Open;

        EXPECT_EQ(TileBoard::CellsOf(board.pathFinder.FindPath()), c.route);
    }
}

TEST_F(PathFinderTest, GroupIsFoundDepthFirstInSlotOrder)
{
    // A ring of 2s around a 4; 8s elsewhere.
    const Picture picture{"......", "8.....", ".222..", ".242..", "..2...", "......", ".....8", "......"};
    const struct {
        std::pair<int, int> asked;
        Cells group;
    } cases[] = {
        {{2, 2}, {{2, 2}, {2, 3}, {2, 1}, {3, 3}, {4, 2}, {3, 1}}},
        {{4, 2}, {{4, 2}, {3, 1}, {3, 3}, {2, 1}, {2, 2}, {2, 3}}},
        {{3, 2}, {{3, 2}}},
        {{6, 5}, {{6, 5}}},
    };
    TileBoard board(picture);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "asked " << c.asked.first << "," << c.asked.second);
        EXPECT_EQ(board.Group(c.asked.first, c.asked.second), c.group);
    }
}

TEST_F(PathFinderTest, GroupSearchRefillsOneListObject)
{
    TileBoard board({"22.", "...", ".44"});

    std::vector<engine::Ref<NodeScript>>& first = board.pathFinder.getCellsSameValue(board.at(0, 0));
    ASSERT_EQ(first.size(), 2u);
    std::vector<engine::Ref<NodeScript>>& second = board.pathFinder.getCellsSameValue(board.at(2, 2));

    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Get(), board.at(2, 2));
    EXPECT_EQ(first[1].Get(), board.at(2, 1));
}

TEST_F(PathFinderTest, SearchesAreUnaffectedByEachOthersMarks)
{
    TileBoard board({"......", ".22...", "..2...", "S.2...", "......", "...T..", "......", "......"});
    const Cells route = board.Route();
    const Cells group = board.Group(1, 1);

    EXPECT_EQ(board.Route(), route);
    EXPECT_EQ(board.Group(1, 1), group);
    EXPECT_EQ(board.Route(), route);
    EXPECT_EQ(group, (Cells{{1, 1}, {1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(route, (Cells{{3, 1}, {4, 2}, {4, 3}, {5, 3}}));
}

}
