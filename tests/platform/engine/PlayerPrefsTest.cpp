/*
 * Checks stored preferences through the static PlayerPrefs calls and the prefs.json file in the
 * fixture's data folder. A restart is imitated by building a second Engine and pointing its
 * persistentDataPath at the same folder, so its reads depend on what the first run wrote.
 */
#include "support/EngineTest.h"

#include "platform/io/AtomicFile.h"
#include "platform/engine/PlayerPrefs.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

using Preferences = EngineTest;

TEST_F(Preferences, ValuesSurviveARestart)
{
    PlayerPrefs::SetInt("music", 0);
    PlayerPrefs::SetString("debugStage", "on");
    PlayerPrefs::SetFloat("volume", 0.25f);
    {
        // A new run: another engine reading the same data folder.
        HeadlessBackend otherBackend;
        Engine other(otherBackend);
        other.application().persistentDataPath = dataDir.string();
        // The default 1 differs from the stored 0, so a lost value cannot pass.
        EXPECT_EQ(PlayerPrefs::GetInt("music", 1), 0);
        EXPECT_EQ(PlayerPrefs::GetString("debugStage"), "on");
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
        EXPECT_FALSE(PlayerPrefs::HasKey("isfirsttime"));
        EXPECT_EQ(PlayerPrefs::GetInt("isfirsttime", 7), 7);
    }
}

TEST_F(Preferences, ABrokenFileIsIgnoredWithAWarningAndReplacedOnTheNextChange)
{
    const auto path = dataDir / "prefs.json";
    std::ofstream(path) << "{ not json";
    // Unparsable text counts as no stored values: the read falls back to the default.
    EXPECT_EQ(PlayerPrefs::GetInt("music", 1), 1);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    PlayerPrefs::SetInt("music", 0);
    HeadlessBackend otherBackend;
    Engine other(otherBackend);
    other.application().persistentDataPath = dataDir.string();
    EXPECT_EQ(PlayerPrefs::GetInt("music", 1), 0);
}

TEST_F(Preferences, AKeyHoldsOneTypeAndDeleteRemovesIt)
{
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::SetString("k", "text");
    // The string replaced the integer, so GetInt returns its default instead of 3.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(Preferences, NoTemporaryFileIsLeftBehind)
{
    PlayerPrefs::SetInt("a", 1);
    int files = 0;
    // Any leftover would fail both the name check and the count.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "prefs.json");
    }
    EXPECT_EQ(files, 1);
}

}
