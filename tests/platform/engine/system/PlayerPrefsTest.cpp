#include "support/EngineTest.h"
#include "support/NoDescriptorsLeft.h"

#include "platform/io/AtomicFile.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/time/WallClock.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

using namespace engine;

namespace {

using Preferences = EngineTest;

TEST_F(Preferences, ValuesSurviveARestart)
{
    PlayerPrefs::SetInt("music", 0);
    PlayerPrefs::SetString("debugStage", "on");
    PlayerPrefs::SetFloat("volume", 0.25f);
    // As a run does when it ends: the changes were on their way to the disk.
    PlayerPrefs::Save();
    {
        // A new run: another engine reading the same data folder.
        HeadlessBackend otherBackend;
        Engine other(otherBackend);
        other.application().persistentDataPath = dataDir.string();
        EXPECT_EQ(PlayerPrefs::GetInt("music", 1), 0);
        EXPECT_EQ(PlayerPrefs::GetString("debugStage"), "on");
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
        EXPECT_FALSE(PlayerPrefs::HasKey("isfirsttime"));
        EXPECT_EQ(PlayerPrefs::GetInt("isfirsttime", 7), 7);
    }
}

TEST_F(Preferences, ABrokenFileIsKeptAsideWithOneWarningAndTheDefaultsApply)
{
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"not JSON", "{ not json", "not JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"a section missing", R"({"ints":{"music":0},"floats":{}})",
            R"("ints", "floats" and "strings" must each be an object)"},
        {"a text where a number belongs", R"({"ints":{"music":"off"},"floats":{},"strings":{}})",
            R"("ints": "music" is not a whole number)"},
        {"a whole number too large", R"({"ints":{"music":4294967296},"floats":{},"strings":{}})",
            R"("ints": "music" is not a whole number)"},
        {"a number where a text belongs", R"({"ints":{},"floats":{},"strings":{"stage":3}})",
            R"("strings": "stage" is not a text)"},
        {"a number beyond a float", R"({"ints":{},"floats":{"volume":-3.5e38},"strings":{}})",
            R"("floats": "volume" is not a number within a float's range)"},
    };
    const auto path = dataDir / "prefs.json";
    // 2026-12-24 02:40:00 UTC.
    const WallClock::TimePoint now{std::chrono::seconds(1798080000)};
    WallClock::SetFixed(now, std::chrono::seconds(3600));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(path) << c.text;
        log.Clear();
        // A new run reads the file.
        HeadlessBackend otherBackend;
        Engine other(otherBackend);
        other.application().persistentDataPath = dataDir.string();
        EXPECT_EQ(PlayerPrefs::GetInt("music", 1), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("stage"));
        const auto aside = dataDir / "prefs.json.corrupt-1798080000";
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(LogType::Warning,
            "[PlayerPrefs] Cannot read the preferences " + path.string() + " (" + c.reason + "); moved it to " +
                aside.string() + ". Using the defaults."));
        std::ifstream kept(aside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text) << "kept as it was";

        // The next change writes a fresh file, which the run after reads.
        PlayerPrefs::SetInt("music", 0);
        PlayerPrefs::Save();
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        HeadlessBackend thirdBackend;
        Engine third(thirdBackend);
        third.application().persistentDataPath = dataDir.string();
        EXPECT_EQ(PlayerPrefs::GetInt("music", 1), 0);
        EXPECT_TRUE(std::filesystem::exists(aside));
    }
    WallClock::Reset();
}

// Out of descriptors (or an input/output error): the file may be sound, so it is left
// where it is and no change of the run is written over it; the next run reads it.
TEST_F(Preferences, AFileThatCannotBeReadJustNowIsLeftAsItIsAndNotWrittenOver)
{
    const auto path = dataDir / "prefs.json";
    const std::string text = R"({"ints":{"music":0},"floats":{},"strings":{"debugStage":"on"}})";
    std::ofstream(path) << text;
    {
        PreferenceStore store(path.string());
        {
            const NoDescriptorsLeft storm;
            EXPECT_EQ(store.GetInt("music", 1), 1);
        }
        EXPECT_EQ(store.GetString("debugStage", "off"), "off");
        store.SetInt("music", 1);
        store.DeleteAll();
        store.Save();
        ASSERT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_EQ(log.lines().back().text,
            "[PlayerPrefs] Cannot read the preferences " + path.string() + " now (cannot open " + path.string() +
                ": Too many open files); using the defaults, and this run's "
                "changes are not saved.");
    }
    std::ifstream kept(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), {}), 1) << "nothing kept aside";
    PreferenceStore next(path.string());
    EXPECT_EQ(next.GetInt("music", 1), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(PreferenceFile, TheSettingsOfAGoodFileAreRead)
{
    const auto parsed = PreferenceStore::Parse(
        R"({"ints":{"music":0,"isfirsttime":1},"floats":{"volume":0.5},"strings":{"stage":"on"}})");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    EXPECT_EQ(parsed.Value().ints, (std::map<std::string, int>{{"isfirsttime", 1}, {"music", 0}}));
    EXPECT_EQ(parsed.Value().floats, (std::map<std::string, float>{{"volume", 0.5f}}));
    EXPECT_EQ(parsed.Value().strings, (std::map<std::string, std::string>{{"stage", "on"}}));
}

TEST_F(Preferences, AKeyHoldsOneTypeAndDeleteRemovesIt)
{
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(Preferences, NoTemporaryFileIsLeftBehind)
{
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "prefs.json");
    }
    EXPECT_EQ(files, 1);
}

// A value the file cannot hold is refused with an error; the file and the values
// already stored stay readable for the next run.
TEST_F(Preferences, ANumberThatIsNotFiniteIsRefusedAndTheFileStaysReadable)
{
    PlayerPrefs::SetFloat("volume", 0.5f);
    log.Clear();
    PlayerPrefs::SetFloat("volume", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("pitch", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(LogType::Error), 2);
    PlayerPrefs::Save();
    HeadlessBackend otherBackend;
    Engine other(otherBackend);
    other.application().persistentDataPath = dataDir.string();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("pitch"));
}

// A write cut short by a crash leaves its temporary beside the file; the next run's
// first read removes it.
TEST_F(Preferences, TheNextRunRemovesATemporaryACrashLeftBehind)
{
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    const auto leftover = dataDir / ".prefs.json.tmp-Ab12Cd";
    std::ofstream(leftover) << "{\"ints\":";
    HeadlessBackend otherBackend;
    Engine other(otherBackend);
    other.application().persistentDataPath = dataDir.string();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 1);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

// Changes go to the disk on the writer's thread: the last ones are written when the
// store ends, as when the game quits, and a store of the same file then reads them.
TEST(PreferenceFileThreads, TheLastChangesAreWrittenWhenTheStoreEnds)
{
    const auto folder = std::filesystem::temp_directory_path() / ("prefs-end-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "prefs.json").string();
    {
        PreferenceStore store(path);
        for (int i = 0; i <= 50; ++i)
            store.SetInt("turn", i);
        store.SetString("name", "last");
    }
    PreferenceStore next(path);
    EXPECT_EQ(next.GetInt("turn", -1), 50);
    EXPECT_EQ(next.GetString("name", ""), "last");
    std::filesystem::remove_all(folder);
}

}
