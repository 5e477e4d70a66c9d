/*
 * Saves PlayerData records through StorageHelper into the test's data directory and reads them
 * back, checking the returned value together with the captured log. Callers give a bare name,
 * which ends up on disk as name.data. A file that cannot be loaded gives an empty result, and the
 * log tells the two reasons apart: a warning when it is missing, an error when its content cannot
 * be read.
 */
#include "support/EngineTest.h"

#include "score/PlayerData.h"
#include "score/StorageHelper.h"

#include <filesystem>
#include <fstream>

using engine::LogType;

namespace {

using StorageHelperFixture = EngineTest;

TEST_F(StorageHelperFixture, MissingFileWarnsAndGivesNone)
{
    EXPECT_FALSE(StorageHelper::LoadData<PlayerData>("ZentikAdsData"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "[LoadData] Error ZentikAdsData NOT found"));
}

TEST_F(StorageHelperFixture, SavesAndLoadsARecordAndLogsTheSave)
{
    PlayerData data;
    data.hightScore = 5;
    StorageHelper::SaveData("record", data);
    const std::string path = (dataDir / "record.data").string();
    EXPECT_TRUE(log.Contains(LogType::Log, "[SaveData] Done: record\n" + path));
    EXPECT_TRUE(StorageHelper::IsExists("record"));
    const auto loaded = StorageHelper::LoadData<PlayerData>("record");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->hightScore, 5);

    // Saving again over the file logs the time of the save.
    StorageHelper::SaveData("record", data);
    const std::string& line = log.lines().back().text;
    EXPECT_TRUE(line.starts_with("[SaveData] Done: record "));
    EXPECT_TRUE(line.ends_with("\n" + path));
}

TEST_F(StorageHelperFixture, AShorterRecordOverALongerOneLoadsAsTheShorter)
{
    // The 8 by 6 grid makes the first file the longer one, and the default record saved over it
    // has no grid. Bytes left over from the first save could spoil the load or bring the grid
    // back.
    PlayerData longer;
    longer.dataCell = serialization::Int32Grid(8, 6);
    StorageHelper::SaveData("record", longer);
    StorageHelper::SaveData("record", PlayerData{});
    const auto loaded = StorageHelper::LoadData<PlayerData>("record");
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->dataCell);
}

TEST_F(StorageHelperFixture, ABrokenFileIsAnErrorAndGivesNone)
{
    std::ofstream(dataDir / "record.data") << "garbage";
    EXPECT_FALSE(StorageHelper::LoadData<PlayerData>("record"));
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.lines().back().text.starts_with("[LoadData]: Exception: record "));
}

}
