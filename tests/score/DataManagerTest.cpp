/*
 * Runs DataManager against a real data folder and checks what it loads from playerInfor.dat, what
 * it writes there and what it logs. A test builds a manager through the fixture, changes the
 * record behind playerData(), saves, and then plays a second run of the game by destroying that
 * manager and building another over the same folder. The harder cases are a corrupt save, a save
 * that cannot be opened for a while, and a process killed while it writes. In those, the files
 * left in the folder and the log lines count as much as the values, because a new game alone would
 * look the same for each.
 */
#include "support/EngineTest.h"
#include "support/NoDescriptorsLeft.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/WallClock.h"
#include "platform/services/crash/CrashReporter.h"
#include "platform/services/locator/ServiceLocator.h"
#include "support/FakeGamesService.h"
#include "score/DataManager.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using engine::LogType;

namespace {

class DataManagerFixture : public EngineTest {
protected:
    // The locator outlives a test, so a FakeGamesService set by one test is taken out here;
    // otherwise the next test would start signed in.
    ~DataManagerFixture() override { services::ServiceLocator<services::GamesService>::Set(nullptr); }

    // The component is made inside engine.Build and its pointer is handed out through the captured
    // local. Its game object belongs to the engine, so tests end a manager with DestroyImmediate
    // and do not delete the pointer.
    DataManager* NewManager()
    {
        DataManager* manager = nullptr;
        engine.Build([&] { manager = engine::GameObject::Create("DataManager")->AddComponent<DataManager>(); });
        return manager;
    }
    // Another run of the game: a fresh manager reading the same folder.
    PlayerData Reload()
    {
        // The old manager must be gone before the next one is built, since instance() is how the
        // current one is found. A delayed destroy would leave two of them over one folder.
        engine::Object::DestroyImmediate(DataManager::instance()->gameObject());
        // Returned by value, so the record a test holds is a copy and does not depend on the
        // manager behind it.
        return NewManager()->playerData();
    }
    std::string savePath() const { return (dataDir / "playerInfor.dat").string(); }
};

TEST_F(DataManagerFixture, NoSaveFileMeansAnEmptyRecord)
{
    const PlayerData& data = NewManager()->playerData();
    EXPECT_EQ(data, PlayerData{});
    // Loading alone must not create the file; a missing save stays missing until something is
    // saved.
    EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(DataManagerFixture, AFinishedGameRaisesTheHighScoreAndTheNextLoadIsANewGame)
{
    DataManager* manager = NewManager();
    manager->playerData().hightScore = 100;
    manager->playerData().currScore = 150;
    manager->playerData().dataCell = serialization::Int32Grid(8, 6);
    manager->SaveData();
    // As the board does when it saves a finished game.
    manager->CalcHightScore(150);
    // The test makes no further SaveData call, yet the reload below must see 150 and a cleared
    // game, so both changes have to reach the disk without one. The 150 is compared with the
    // stored 100 and replaces it.
    manager->ResetData();
    const PlayerData next = Reload();
    EXPECT_EQ(next.hightScore, 150);
    EXPECT_EQ(next.currScore, 0);
    EXPECT_FALSE(next.dataCell);
    // No games service is set by this test, so the score is not posted and this line is the sign
    // of it.
    EXPECT_TRUE(log.Contains(LogType::Log, "Still not login. Don't post score!"));
}

TEST_F(DataManagerFixture, AnEqualOrLowerScoreLeavesTheHighScoreButIsStillReported)
{
    // The test keeps its own shared pointer, so it can read the reports after handing the service
    // to the locator.
    auto games = std::make_shared<FakeGamesService>();
    games->signedIn = true;
    services::ServiceLocator<services::GamesService>::Set(games);
    // The platform decides which leaderboard id goes with the report; with Android it must be
    // leaderboardAndroid, checked below.
    engine.application().platform = engine::RuntimePlatform::Android;
    DataManager* manager = NewManager();
    manager->playerData().hightScore = 80;
    manager->CalcHightScore(80);
    // 80 equals the stored best and 12 is below it, so the best stays 80, while both calls add a
    // report.
    manager->CalcHightScore(12);
    EXPECT_EQ(manager->playerData().hightScore, 80);
    ASSERT_EQ(games->reports.size(), 2u);
    EXPECT_EQ(games->reports[0].score, 80);
    EXPECT_EQ(games->reports[0].leaderboardId, manager->leaderboardAndroid);
    EXPECT_FALSE(log.Contains(LogType::Log, "Still not login. Don't post score!"));
}

TEST_F(DataManagerFixture, AGameInProgressComesBackWhole)
{
    DataManager* manager = NewManager();
    serialization::Int32Grid grid(8, 6);
    grid(3, 4) = 16;
    // Row 7, column 5 is the last cell of an 8 by 6 grid, so a grid cut short or with its sides
    // swapped would not compare equal.
    grid(7, 5) = 1024;
    manager->playerData().currScore = 77;
    manager->playerData().dataCell = grid;
    manager->SaveData();
    const PlayerData next = Reload();
    EXPECT_EQ(next.currScore, 77);
    // The board is optional, and a missing one must stop the test before the next line
    // dereferences it.
    ASSERT_TRUE(next.dataCell);
    EXPECT_EQ(*next.dataCell, grid);
}

TEST_F(DataManagerFixture, AnUnreadableSaveIsMovedAsideAndTheGameStartsAfresh)
{
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the manager looks for them.
    std::ofstream(savePath(), std::ios::binary) << "not a save file";
    // Named for the moment it was found: 2026-12-24 02:40:00 UTC.
    engine::WallClock::SetFixed(engine::WallClock::TimePoint{std::chrono::seconds(1798080000)}, std::chrono::seconds(0));
    // The clock stays fixed until this call returns, because the load that finds the bad file also
    // names the copy after the current second.
    const PlayerData& data = NewManager()->playerData();
    engine::WallClock::Reset();
    EXPECT_EQ(data, PlayerData{});
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        if (entry.path().filename().string().starts_with("playerInfor.dat.corrupt-")) {
            ++asideFiles;
            EXPECT_EQ(entry.path().filename(), "playerInfor.dat.corrupt-1798080000");
            std::ifstream kept(entry.path());
            // The bytes are moved unchanged, so whatever the player had is still there to be
            // examined.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a save file");
        }
    EXPECT_EQ(asideFiles, 1);
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.lines().back().text.find(savePath()), std::string::npos);
    EXPECT_NE(log.lines().back().text.find(".corrupt-"), std::string::npos);
}

// Out of descriptors (or an input/output error) at load: the save may be sound, so it
// stays where it is and no save replaces it while it still cannot be read. Once it
// reads, the game goes on over it with the better of the two high scores.
TEST_F(DataManagerFixture, ASaveThatCannotBeReadJustNowIsNeverSavedOver)
{
    DataManager* manager = NewManager();
    manager->playerData().hightScore = 351;
    manager->playerData().currScore = 40;
    manager->playerData().dataCell = serialization::Int32Grid(8, 6);
    manager->SaveData();
    std::ifstream before(savePath(), std::ios::binary);
    const std::string stored(std::istreambuf_iterator<char>(before), {});
    engine::Object::DestroyImmediate(manager->gameObject());
    // Cleared so that the counts below cover the second run only.
    log.Clear();

    // Another run, started in a storm of connections. The crash reporter is called
    // once first: the sanitizers check the type behind a virtual call the first time
    // through a descriptor of their own, which the storm leaves none for.
    services::ServiceLocator<services::CrashReporter>::Get().RecordException("before the storm");
    // The folder must hold just the save at the end, where its entries are counted, so the
    // report's file is removed here.
    std::filesystem::remove(dataDir / "crash.log");
    // Built before the storm, but the record is first read by the playerData() call inside it.
    // That is why the expected error names the missing descriptors.
    manager = NewManager();
    {
        // The descriptors come back when this block ends, which the file reads further down rely
        // on.
        const NoDescriptorsLeft storm;
        EXPECT_EQ(manager->playerData(), PlayerData{}) << "a new game";
    }
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error,
        "[LoadData] Cannot read the save " + savePath() + " now (cannot open " + savePath() +
            ": Too many open files); it is left as it is and not saved over until it can be read. "
            "Starting a new game."));
    const auto onDisk = [&] {
        std::ifstream file(savePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // The new game scores 82, below the stored 351, so the later merge has two different values to
    // choose from.
    manager->playerData().hightScore = 82;
    manager->playerData().currScore = 82;
    {
        const NoDescriptorsLeft storm;
        manager->SaveData();
        manager->SaveDataInBackground();
        // The wait belongs inside the storm. If the block ended first, the background write could
        // find descriptors again and succeed.
        manager->WaitForSaves();
    }
    EXPECT_EQ(onDisk(), stored);
    // One failure from the direct save and one from the background save.
    EXPECT_EQ(manager->saveErrors(), 2);
    EXPECT_TRUE(manager->lastSaveFailed());
    EXPECT_TRUE(log.Contains(LogType::Error,
        "[SaveData] Exception: playerInfor not written over " + savePath() +
            ", which could not be read: Too many open files"));
    EXPECT_TRUE(log.Contains(LogType::Log, std::string(DataManager::saveFailedText) + "Too many open files"));

    // The descriptors are back: the next save reads the stored one first.
    manager->SaveDataInBackground();
    // The result of a background save is settled only after this wait, so the checks come after
    // it.
    manager->WaitForSaves();
    EXPECT_FALSE(manager->lastSaveFailed());
    // The larger of 351 and 82 is kept in memory too, not only in the file.
    EXPECT_EQ(manager->playerData().hightScore, 351);
    EXPECT_TRUE(log.Contains(LogType::Log,
        "[LoadData] The save " + savePath() + " can be read again: this game replaces it, with the high score 351"));
    const PlayerData next = Reload();
    EXPECT_EQ(next.hightScore, 351);
    EXPECT_EQ(next.currScore, 82);
    // Only the high score is taken over from the stored record. Its board belonged to the old
    // game, and the new game has none.
    EXPECT_FALSE(next.dataCell);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), {}), 1) << "nothing kept aside";
}

// Killing the game at any moment of a save leaves a save that loads.
TEST_F(DataManagerFixture, KilledDuringASaveTheFileStillLoads)
{
    // A fixed seed repeats the same delays in each run, though where a kill lands still depends on
    // scheduling.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        // A failed fork must stop the test here: kill with a pid of -1 would signal every process
        // the user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            DataManager* manager = NewManager();
            // The child saves until it is killed and never leaves this loop, so it cannot run the
            // checks meant for the parent.
            for (int i = 0;; ++i) {
                manager->playerData().currScore = i;
                manager->playerData().dataCell = serialization::Int32Grid(8, 6);
                manager->SaveData();
            }
        }
        ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it has ended before the file is read, and leaves
        // no zombie behind in 200 rounds.
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!std::filesystem::exists(savePath()))
            continue; // killed before the first save finished
        std::ifstream file(savePath(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        // Parsed directly and not through a manager, which would move a broken file aside and
        // start a new game, hiding the failure.
        const auto record = ReadPlayerData(std::as_bytes(std::span(bytes.data(), bytes.size())));
        ASSERT_TRUE(record) << "round " << round << ": " << record.ErrorText();
    }
}

}
