#include "board/support/BoardScene.h"

#include "board/BoardProcessData.h"
#include "platform/engine/math/Random.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace boardtest;

namespace {

class BoardProcessDataTest : public BoardSceneTest {
protected:
    // The values of the tiles that are on the board now and were not before.
    std::vector<int> NewTiles(const Grid& before) const
    {
        std::vector<int> added;
        const Grid now = Values();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (before(r, c) == 0 && now(r, c) != 0)
                    added.push_back(now(r, c));
        return added;
    }

    // The template indexes of random tiles (1 to 4) for their values (1 to 8).
    static std::vector<std::int32_t> TemplateIndexes(const std::vector<int>& values)
    {
        std::vector<std::int32_t> indexes;
        for (const int value : values)
            indexes.push_back(value == 1 ? 1 : value == 2 ? 2 : value == 4 ? 3 : value == 8 ? 4 : 0);
        return indexes;
    }
};

TEST_F(BoardProcessDataTest, EqualGroupsOfFourOrMoreMergeAroundTheChangedCell)
{
    struct Case {
        const char* name;
        // Extra tiles on top of the merge layout's three in row 0 and the mover.
        std::vector<std::pair<Index, int>> extra;
        int value;
        int maxValueOfCell;
        int merged;
        int points;
        int merges;
    };
    const std::vector<Case> cases{
        {"three equal tiles stay", {{Index(0, 0), 16}}, 128, 1024, 128, 0, 0},
        {"four 1s give a 4", {}, 1, 1024, 4, 4, 1},
        {"five 2s give an 8", {{Index(1, 3), 2}}, 2, 1024, 8, 10, 1},
        {"the new 4 completes four 4s: a 16", {{Index(0, 4), 4}, {Index(0, 5), 4}, {Index(1, 5), 4}}, 1, 1024, 16, 20, 2},
        {"four 512s give no tile", {}, 512, 2048, 0, 2048, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A full board: no batch or top-up can land on a merging tile.
        Grid grid = MergeLayout(c.value, 1);
        for (const auto& [cell, value] : c.extra)
            grid(cell.X, cell.Y) = value;
        BuildScene({.record = SavedGame(grid), .maxValueOfCell = c.maxValueOfCell});
        Frames(1);
        backend.ClearPlayedClips();
        Move(1, 4, 0, 3);
        EXPECT_EQ(Value(0, 3), c.merged);
        EXPECT_EQ(score->GetCurrScore(), c.points);
        EXPECT_EQ(board->mergeCount, c.merges);
        const auto& played = backend.playedClips();
        EXPECT_EQ(std::count(played.begin(), played.end(), "addScore"), c.merges);
        if (c.merges > 0) {
            EXPECT_EQ(effectLabel->text, "+" + std::to_string(c.merges == 2 ? 16 : c.points));
        }
        EXPECT_EQ(LiveTilesUnderBoard(), rows * columns);
    }
}

TEST_F(BoardProcessDataTest, AMoveThatMergesNothingDropsThreeToFiveRandomTiles)
{
    // Empty cells of one colour, never neighbours, so that the new tiles cannot merge;
    // too few for a top-up.
    Grid grid = FilledGrid();
    grid(0, 1) = 512;
    grid(0, 2) = 0;
    for (const int r : {3, 4, 6, 7})
        for (int c = 0; c < columns; ++c)
            if (FillerValue(r, c) == FillerValue(0, 2))
                grid(r, c) = 0;
    ASSERT_EQ(EmptyCount(grid), 13);
    std::set<std::size_t> counts;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        BuildScene({.record = SavedGame(grid)});
        Frames(1);
        Grid before = Values();
        before(0, 1) = 0;
        before(0, 2) = 512;
        Move(0, 1, 0, 2);
        const std::vector<int> added = NewTiles(before);
        EXPECT_GE(added.size(), 3u);
        EXPECT_LE(added.size(), 5u);
        counts.insert(added.size());
        EXPECT_TRUE(BoardProcessData::CheckCondition(TemplateIndexes(added)));
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{3, 4, 5})) << "every count of the range comes up";
}

TEST_F(BoardProcessDataTest, AnEmptyingBoardIsToppedUpAtTheEndOfTheTurn)
{
    struct Case {
        int emptyBefore;
        std::size_t dropped;
    };
    // The merge frees three cells: 31 empty cells become 34 (more than 70%), 30 become
    // 33, 22 become 25 (more than half), 21 become 24 (exactly half).
    for (const Case& c : {Case{31, 2}, Case{30, 1}, Case{22, 1}, Case{21, 0}}) {
        SCOPED_TRACE("empty cells before the move " + std::to_string(c.emptyBefore));
        BuildScene({.record = SavedGame(MergeLayout(1, c.emptyBefore))});
        Frames(1);
        Grid before = Values();
        before(1, 4) = 0;
        before(0, 3) = 4;
        Move(1, 4, 0, 3);
        EXPECT_EQ(NewTiles(before).size(), c.dropped);
        EXPECT_EQ(board->GetIndexModifyCell().size(), c.dropped) << "examined only in the next turn";
    }
}

TEST_F(BoardProcessDataTest, AGameOpensWithEightToTenRandomTiles)
{
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        BuildScene();
        Frames(1);
        const int count = TileCount();
        EXPECT_GE(count, 8);
        EXPECT_LE(count, 10);
        counts.insert(count);
        std::vector<int> values;
        const Grid opening = Values();
        for (const std::int32_t value : opening.Cells())
            if (value != 0)
                values.push_back(value);
        EXPECT_TRUE(BoardProcessData::CheckCondition(TemplateIndexes(values)));
    }
    EXPECT_EQ(counts, (std::set<int>{8, 9, 10}));
}

TEST(BoardProcessDataRule, ADrawIsAcceptedByItsMixOfTemplates)
{
    struct Case {
        std::vector<std::int32_t> draw;
        bool accepted;
    };
    const std::vector<Case> cases{
        {{1}, true},
        {{2}, true},
        {{3}, false},
        {{4}, false},
        {{3, 4}, false},
        {{3, 4, 2}, true},
        {{4, 4, 1}, true},
        {{3, 3, 3}, false},
        {{1, 1, 1, 1}, false}, // four or more need a 2 as well
        {{2, 2, 2, 2}, false}, // and a 1
        {{1, 2, 3, 4}, true},  // one 3 and one 4 are fewer than 4 / 2
        {{1, 2, 3, 3}, false}, // two 3s are not fewer than 2
        {{1, 2, 4, 4}, false},
        {{1, 2, 3, 4, 1}, true}, // five: at most one 3 and one 4
        {{1, 2, 3, 3, 1}, false},
        {{1, 2, 4, 4, 2}, false},
        {{1, 2, 3, 3, 4, 1}, true}, // six: fewer than three of each
        {{1, 2, 3, 3, 3, 1}, false},
        {{1, 2, 1, 2, 3, 3, 4, 4, 1, 2}, true},
        {{1, 2, 3, 3, 3, 3, 3, 4, 1, 2}, false},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const std::int32_t index : c.draw)
            text += std::to_string(index) + " ";
        EXPECT_EQ(BoardProcessData::CheckCondition(c.draw), c.accepted) << "draw " << text;
    }
}

}
