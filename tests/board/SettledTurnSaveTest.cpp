#include "board/support/BoardScene.h"

#include "core/events/EventDispatcherExtension.h"
#include "platform/io/AtomicFile.h"

#include <filesystem>

using namespace boardtest;
using engine::LogType;

namespace {

// The save after every settled turn, written by the data manager's writer thread.
class SettledTurnSaveThreads : public BoardSceneTest {
protected:
    // The record on disk once every save asked for so far has been written.
    PlayerData OnDisk()
    {
        DataManager::instance()->WaitForSaves();
        const auto bytes = io::AtomicFile::Read((dataDir / "playerInfor.dat").string());
        if (!bytes)
            return {};
        auto record = ReadPlayerData(*bytes);
        EXPECT_TRUE(record) << record.ErrorText();
        return record ? record.Value() : PlayerData{};
    }
};

// A crash loses at most the turn in progress: the file holds the loaded board as
// soon as it has settled, the same board while a tile travels, and the next board
// (with its score and the high score it reached) once that turn has settled.
TEST_F(SettledTurnSaveThreads, TheFileHoldsTheLastSettledTurnAllTheWay)
{
    BuildScene({.record = SavedGame(MergeLayout(1, 10), 100, 60)});
    Frames(1);
    ASSERT_TRUE(WaitsForInput());
    const Grid loaded = Values();
    EXPECT_EQ(OnDisk(), SavedGame(loaded, 100, 100));
    EXPECT_EQ(board->settledTurns, 1);

    Tap(1, 4);
    Tap(0, 3);
    Frames(2);
    ASSERT_FALSE(WaitsForInput()) << "the move ended before the test could look at it";
    EXPECT_EQ(OnDisk(), SavedGame(loaded, 100, 100));

    FinishTurn();
    ASSERT_EQ(score->GetCurrScore(), 104);
    EXPECT_EQ(OnDisk(), SavedGame(Values(), 104, 104));
    EXPECT_EQ(board->settledTurns, 2);
    // Points are reported to the leaderboard when the game pauses or ends, not per turn.
    EXPECT_FALSE(log.Contains(LogType::Log, "Still not login. Don't post score!"));

    // The way back: the next visit goes on from the settled turn.
    const Grid played = Values();
    Revisit();
    Frames(1);
    EXPECT_EQ(Values(), played);
    EXPECT_EQ(score->GetCurrScore(), 104);
}

// The turn that ends the game saves the finished game: the high score only.
TEST_F(SettledTurnSaveThreads, TheTurnThatEndsTheGameKeepsOnlyTheHighScore)
{
    BuildScene({.record = SavedGame(FilledGrid(), 50, 20)});
    Frames(1);
    ASSERT_TRUE(board->isFinishedGame);
    const PlayerData saved = OnDisk();
    EXPECT_FALSE(saved.dataCell.has_value());
    EXPECT_EQ(saved.currScore, 0);
    EXPECT_EQ(saved.hightScore, 50);
}

// The pause's save (a quit's too) comes after the turn's background save and waits
// for it: the file holds the pause's record, the newest.
TEST_F(SettledTurnSaveThreads, APauseRightAfterATurnSavesTheNewestRecord)
{
    BuildScene({.record = SavedGame(MergeLayout(1, 10), 10)});
    Frames(1);
    Tap(1, 4);
    Tap(0, 3);
    FinishTurn();
    EventDispatcherExtension::PostEvent(nullptr, EventID::saveData);
    const auto bytes = io::AtomicFile::Read((dataDir / "playerInfor.dat").string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ReadPlayerData(*bytes).Value(), SavedGame(Values(), 14, 14));
}

} // namespace
