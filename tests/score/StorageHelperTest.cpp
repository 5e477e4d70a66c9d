/*
 * Saves and loads records by name through StorageHelper, which keeps each one as a ".data" file in
 * the data folder. A load gives either the record or none, and the log tells why: a warning for a
 * missing file, an error for one that is there but cannot be used. IsExists separates the same two
 * cases for a caller that wants to keep the bad file.
 */
#include "support/EngineTest.h"

#include "score/record/PlayerData.h"
#include "score/StorageHelper.h"

#include "platform/io/DataFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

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
    // Only a save over an existing file has the space and time after the name; the first save's
    // line goes straight to the path.
    EXPECT_TRUE(line.starts_with("[SaveData] Done: record "));
    EXPECT_TRUE(line.ends_with("\n" + path));
}

TEST_F(StorageHelperFixture, AShorterRecordOverALongerOneLoadsAsTheShorter)
{
    PlayerData longer;
    longer.dataCell = serialization::Int32Grid(8, 6);
    StorageHelper::SaveData("record", longer);
    // If the second save wrote over the first without cutting the file, the end of the 48-cell
    // board would be left behind the shorter record.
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

// Whatever is at the name, the load returns at once with none and one error; the
// caller sees that something is there, to keep it aside.
TEST_F(StorageHelperFixture, AnythingButARegularFileWithinTheCapIsAnErrorAndNeverWaitedOn)
{
    ::alarm(20); // a wait on a FIFO ends the test process instead of hanging the suite
    // The link's target is a sound record outside the data folder, so the load can refuse it only
    // for being a link.
    const TempDataDir outside;
    StorageHelper::SaveData("record", PlayerData{});
    std::filesystem::rename(dataDir / "record.data", outside.path() / "record.data");
    const auto path = dataDir / "record.data";
    const struct {
        const char* name;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"a directory", [&] { std::filesystem::create_directory(path); }, " is a directory, not a file"},
        {"a FIFO", [&] { ::mkfifo(path.c_str(), 0644); }, " is a FIFO, not a file"},
        {"a link to a record", [&] { std::filesystem::create_symlink(outside.path() / "record.data", path); },
            " is a link, which is not followed"},
        {"over the cap", [&] { std::ofstream(path) << std::string(io::DataFile::cacheCap + 1, '\0'); },
            " is 2097153 bytes, more than the 2097152 allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link and not its target, so the record outside is kept.
        std::filesystem::remove_all(path);
        c.make();
        log.Clear();
        EXPECT_FALSE(StorageHelper::LoadData<PlayerData>("record"));
        ASSERT_EQ(log.Count(LogType::Error), 1);
        EXPECT_EQ(log.lines().back().text, "[LoadData]: Exception: record " + path.string() + c.reason);
        // The load gave none, yet the name is taken; this is how a caller tells a bad file from a
        // missing one.
        EXPECT_TRUE(StorageHelper::IsExists("record"));
    }
    std::filesystem::remove_all(path);
    // The target does not exist, so a check that followed the link would wrongly report the name
    // as free.
    std::filesystem::create_symlink(outside.path() / "nothing", path);
    EXPECT_TRUE(StorageHelper::IsExists("record")) << "a dangling link is there too";
    ::alarm(0);
}

}
