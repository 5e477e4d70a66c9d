#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "score/DataManager.h"

#include <filesystem>
#include <fstream>
#include <string>

using engine::LogType;

namespace {

// Saves that fail: a full folder is stood in for by a directory, with a file in it,
// where the save must go, which the rename of a finished save cannot replace.
class SaveFailureThreads : public EngineTest {
protected:
    DataManager* NewManager()
    {
        DataManager* manager = nullptr;
        engine.Build([&] { manager = engine::GameObject::Create("DataManager")->AddComponent<DataManager>(); });
        manager->playerData();
        return manager;
    }
    void BlockTheSave() const
    {
        std::filesystem::remove(dataDir / "playerInfor.dat");
        std::filesystem::create_directory(dataDir / "playerInfor.dat");
        std::ofstream(dataDir / "playerInfor.dat" / "in-the-way") << "x";
    }
    void UnblockTheSave() const { std::filesystem::remove_all(dataDir / "playerInfor.dat"); }
    // The toasts the player was shown: every toast is also a log line.
    int Told() const
    {
        int told = 0;
        for (const auto& line : log.lines())
            told += line.text.rfind(DataManager::saveFailedText, 0) == 0;
        return told;
    }
};

// The player hears of the first failure, not of every one after it, and again once a
// save has succeeded in between; every failure is counted, and the newest decides.
TEST_F(SaveFailureThreads, ThePlayerIsToldOnceUntilASaveSucceedsAndEveryFailureIsCounted)
{
    DataManager* manager = NewManager();
    BlockTheSave();
    manager->SaveData();
    manager->SaveData();
    EXPECT_EQ(Told(), 1);
    EXPECT_EQ(manager->saveErrors(), 2);
    EXPECT_TRUE(manager->lastSaveFailed());
    EXPECT_EQ(log.Count(LogType::Error), 2);

    UnblockTheSave();
    manager->SaveData();
    EXPECT_FALSE(manager->lastSaveFailed());
    BlockTheSave();
    manager->SaveData();
    EXPECT_EQ(Told(), 2);
    EXPECT_EQ(manager->saveErrors(), 3);

    // In the background: counted once written, told on the frame thread.
    UnblockTheSave();
    manager->SaveData();
    BlockTheSave();
    for (int i = 0; i < 5; ++i)
        manager->SaveDataInBackground();
    manager->WaitForSaves();
    EXPECT_TRUE(manager->lastSaveFailed());
    const int counted = manager->saveErrors();
    EXPECT_GE(counted, 4); // replaced requests are never written
    Frames(1);
    EXPECT_EQ(Told(), 3);
    EXPECT_NE(log.lines().back().text.find("Is a directory"), std::string::npos) << log.lines().back().text;

    UnblockTheSave();
    manager->SaveDataInBackground();
    manager->WaitForSaves();
    EXPECT_FALSE(manager->lastSaveFailed());
    EXPECT_EQ(manager->saveErrors(), counted);
}

}
