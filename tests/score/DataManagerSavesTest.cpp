#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/io/AtomicFile.h"
#include "score/DataManager.h"

#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using engine::LogType;

namespace {

// The save manager with its background writer: real threads, a real data folder.
class DataManagerThreads : public EngineTest {
protected:
    DataManager* NewManager()
    {
        DataManager* manager = nullptr;
        engine.Build([&] { manager = engine::GameObject::Create("DataManager")->AddComponent<DataManager>(); });
        return manager;
    }
    std::string savePath() const { return (dataDir / "playerInfor.dat").string(); }
    // The record on disk, as another run of the game reads it.
    PlayerData OnDisk() const
    {
        const auto bytes = io::AtomicFile::Read(savePath());
        if (!bytes)
            return {};
        auto record = ReadPlayerData(*bytes);
        EXPECT_TRUE(record) << record.ErrorText();
        return record ? record.Value() : PlayerData{};
    }
    static PlayerData Turn(int score)
    {
        PlayerData record;
        record.hightScore = score;
        record.currScore = score;
        record.dataCell = serialization::Int32Grid(8, 6);
        (*record.dataCell)(score % 8, score % 6) = 1 << (score % 11);
        return record;
    }
};

// Background saves leave the frame thread, each taking the record as it was when
// asked; the newest ends up on disk, and so does a pause's save asked right after
// them, which waits for the turns' writes.
TEST_F(DataManagerThreads, TheNewestSaveLandsLastWhetherInTheBackgroundOrWaitedFor)
{
    DataManager* manager = NewManager();
    for (int score = 1; score <= 30; ++score) {
        manager->playerData() = Turn(score);
        manager->SaveDataInBackground();
    }
    // Changing the record after asking does not change what is written.
    manager->playerData().currScore = 9999;
    manager->WaitForSaves();
    EXPECT_EQ(OnDisk(), Turn(30));

    for (int score = 31; score <= 40; ++score) {
        manager->playerData() = Turn(score);
        manager->SaveDataInBackground();
    }
    manager->playerData() = Turn(41);
    manager->SaveData();
    EXPECT_EQ(OnDisk(), Turn(41));
    manager->WaitForSaves();
    EXPECT_EQ(OnDisk(), Turn(41));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Leaving the game ends the manager: what it was still writing reaches the disk.
TEST_F(DataManagerThreads, EndingTheManagerWritesItsPendingSave)
{
    DataManager* manager = NewManager();
    manager->playerData() = Turn(5);
    manager->SaveDataInBackground();
    manager->playerData() = Turn(6);
    manager->SaveDataInBackground();
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(OnDisk(), Turn(6));
}

// A background save that fails is reported on the frame thread at the next frame,
// as a waited-for save reports it, and the next save still goes through.
TEST_F(DataManagerThreads, AFailedBackgroundSaveIsReportedOnTheFrameThread)
{
    DataManager* manager = NewManager();
    manager->playerData() = Turn(3);
    std::filesystem::remove_all(dataDir);
    manager->SaveDataInBackground();
    manager->WaitForSaves();
    EXPECT_EQ(log.Count(LogType::Error), 0) << "reported off the frame thread";
    Frames(1);
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error,
        "[SaveData] Exception: playerInfor cannot create a temporary file for " + savePath() +
            ": No such file or directory"));

    std::filesystem::create_directories(dataDir);
    manager->SaveDataInBackground();
    manager->WaitForSaves();
    Frames(1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(OnDisk(), Turn(3));
}

// Killed at any moment while turns are saved in the background: the save always
// loads and holds one of the turns asked for; the next run removes what an
// unfinished write left beside it.
TEST_F(DataManagerThreads, KilledWhileTurnsAreSavedTheSaveStillLoads)
{
    std::mt19937 random(11);
    std::set<int> seen;
    for (int round = 0; round < 100; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DataManager* manager = NewManager();
            for (int score = 1;; ++score) {
                manager->playerData() = Turn(score);
                manager->SaveDataInBackground();
                ::usleep(200);
            }
        }
        ::usleep(std::uniform_int_distribution<int>(0, 30000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!std::filesystem::exists(savePath()))
            continue; // killed before the first save finished
        const PlayerData saved = OnDisk();
        ASSERT_EQ(saved, Turn(saved.currScore)) << "round " << round;
        seen.insert(saved.currScore);
    }
    EXPECT_GE(seen.size(), 5u) << "the kills all fell at the same moment";

    NewManager()->playerData();
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename(), "playerInfor.dat");
}

} // namespace
