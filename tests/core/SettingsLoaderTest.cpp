/*
 * Checks which settings files count and what is logged about them, using real files in a temporary
 * folder and a capture of the log. Load takes the shipped file, the player's file and a given
 * file: the first two are laid over the built-in values in that order, and a given file replaces
 * both. Load returns usable settings even when a file is bad, so the tests look at the values and
 * the log lines together. The last test checks the standard paths, without touching the disk.
 */
#include "core/SettingsLoader.h"

#include "platform/engine/Debug.h"
#include "support/TempDataDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using engine::LogType;

namespace {

class SettingsLoaderTest : public ::testing::Test {
protected:
    SettingsLoaderTest() { engine::Debug::SetEcho(false); }

    fs::path Write(const std::string& name, const std::string& text) const
    {
        const fs::path path = folder.path() / name;
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Load reads it.
        std::ofstream(path) << text;
        return path;
    }
    // The one line of that level, which must name the file.
    std::string OnlyLine(LogType type, const fs::path& file) const
    {
        // A second line of the same level fails the test, so one bad file may not fill the log.
        // Lines of other levels are not looked at here.
        EXPECT_EQ(log.Count(type), 1);
        for (const auto& line : log.lines())
            if (line.type == type) {
                EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
                return line.text;
            }
        // Reached when there is no such line; the count above has then already failed, and the
        // empty text lets the test go on.
        return {};
    }

    TempDataDir folder;
    engine::LogCapture log;
    const GameSettings& builtIn = GameSettings::BuiltIn();
};

TEST_F(SettingsLoaderTest, WithoutFilesTheGameRunsOnItsBuiltInValuesQuietly)
{
    EXPECT_EQ(SettingsLoader::Load({}), builtIn);
    // A shipped or player's file that does not exist is normal and stays silent. A missing given
    // file is an error, as a later test shows.
    EXPECT_EQ(SettingsLoader::Load({folder.path() / "none.json", folder.path() / "neither.json", {}}), builtIn);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsLoaderTest, ThePlayersFileOverridesSingleKeysOfTheShippedOne)
{
    // The two files share storageUrl, where the later one must win, and leaderboardIOS stands in
    // the first alone, so it must survive the second.
    const fs::path shipped = Write("shipped.json", R"({"leaderboardIOS": "shipped.board", "storageUrl": "http://127.0.0.1:1"})");
    const fs::path user = Write("user.json", R"({"storageUrl": "http://127.0.0.1:2"})");
    const GameSettings settings = SettingsLoader::Load({shipped, user, {}});
    EXPECT_EQ(settings.leaderboardIOS(), "shipped.board");
    EXPECT_EQ(settings.storageUrl(), "http://127.0.0.1:2");
    EXPECT_EQ(settings.applicationId(), builtIn.applicationId()) << "keys neither file names stay built in";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsLoaderTest, TheSettingsOptionReplacesBothFiles)
{
    const fs::path shipped = Write("shipped.json", R"({"leaderboardIOS": "shipped.board"})");
    // The number under version would log an error if this file were read, so the empty log below
    // proves that it was skipped.
    const fs::path user = Write("user.json", R"({"storageUrl": "http://127.0.0.1:2", "version": 7})");
    const fs::path given = Write("given.json", R"({"databaseUrl": "http://127.0.0.1:3"})");
    const GameSettings settings = SettingsLoader::Load({shipped, user, given});
    EXPECT_EQ(settings.databaseUrl(), "http://127.0.0.1:3");
    EXPECT_EQ(settings.leaderboardIOS(), builtIn.leaderboardIOS());
    EXPECT_EQ(settings.storageUrl(), builtIn.storageUrl());
    EXPECT_TRUE(log.lines().empty()) << "the bad player's file is not even read";
}

TEST_F(SettingsLoaderTest, AFileThatIsNotJsonIsOneErrorAndTheShippedValuesStand)
{
    const fs::path shipped = Write("shipped.json", R"({"leaderboardIOS": "shipped.board"})");
    // The object is never closed, so the text does not parse and even its well-formed storageUrl
    // is dropped. The shipped file, already applied, keeps its effect.
    const fs::path user = Write("user.json", "{\"storageUrl\": \"http://127.0.0.1:2\",");
    const GameSettings settings = SettingsLoader::Load({shipped, user, {}});
    EXPECT_EQ(settings.leaderboardIOS(), "shipped.board");
    EXPECT_EQ(settings.storageUrl(), builtIn.storageUrl());
    const std::string line = OnlyLine(LogType::Error, user);
    EXPECT_TRUE(line.starts_with("[Settings] " + user.string() + ": not valid JSON (parse error")) << line;
    // The middle of the line is the parser's own wording, so just its beginning and end are fixed
    // here.
    EXPECT_TRUE(line.ends_with("; using the shipped values")) << line;
}

TEST_F(SettingsLoaderTest, AKeyOfTheWrongTypeIsOneErrorNamingFileAndKey)
{
    const fs::path user = Write("user.json", R"({"leaderboardAndroid": 12345, "databaseUrl": "http://127.0.0.1:4"})");
    // An empty path stands for a file that is not given, so the player's file lies directly over
    // the built-in values.
    const GameSettings settings = SettingsLoader::Load({{}, user, {}});
    EXPECT_EQ(settings.leaderboardAndroid(), builtIn.leaderboardAndroid());
    EXPECT_EQ(settings.databaseUrl(), "http://127.0.0.1:4");
    EXPECT_EQ(OnlyLine(LogType::Error, user),
        "[Settings] " + user.string() + ": 'leaderboardAndroid' must be a string; using the shipped value");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(SettingsLoaderTest, UnknownKeysAreOneWarningNamingThem)
{
    // Two misspelt keys share one warning and keep their order in the file, while the correct key
    // beside them still applies.
    const fs::path user = Write("user.json", R"({"databseUrl": "x", "storageUrl": "http://127.0.0.1:5", "adsId": "y"})");
    const GameSettings settings = SettingsLoader::Load({{}, user, {}});
    EXPECT_EQ(settings.storageUrl(), "http://127.0.0.1:5");
    EXPECT_EQ(OnlyLine(LogType::Warning, user),
        "[Settings] " + user.string() + ": unknown keys 'databseUrl', 'adsId' ignored (misspelt?)");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(SettingsLoaderTest, AGivenFileThatCannotBeReadIsOneErrorAndTheGameRunsOnTheBuiltInValues)
{
    // This file is good but must have no effect: once a file is given, its failure leads back to
    // the built-in values, not to the shipped ones.
    const fs::path shipped = Write("shipped.json", R"({"leaderboardIOS": "shipped.board"})");
    const struct {
        fs::path file;
        const char* problem;
    } cases[] = {
        {folder.path() / "missing.json", "cannot read it ("},
        {folder.path(), "cannot read it (not a file)"},
        {Write("list.json", "[1, 2]"), "not a JSON object of keys and values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // OnlyLine counts over the whole capture, so the previous case's error would make it two.
        log.Clear();
        EXPECT_EQ(SettingsLoader::Load({shipped, {}, c.file}), builtIn);
        const std::string line = OnlyLine(LogType::Error, c.file);
        EXPECT_TRUE(line.starts_with("[Settings] " + c.file.string() + ": " + c.problem)) << line;
    }
}

TEST_F(SettingsLoaderTest, AHugeFileIsRefusedUnread)
{
    // 2 << 20 is 2097152 characters inside well-formed JSON with a known key, so size is the one
    // reason to refuse it.
    const fs::path user = Write("user.json", "{\"storageUrl\": \"" + std::string(2 << 20, 'x') + "\"}");
    EXPECT_EQ(SettingsLoader::Load({{}, user, {}}), builtIn);
    EXPECT_NE(OnlyLine(LogType::Error, user).find("too large for a settings file"), std::string::npos);
}

TEST(SettingsFilesTest, TheStandardPlaces)
{
    // The path is worked out from the program's own: up out of bin, then down into share/ombrel.
    EXPECT_EQ(SettingsLoader::ShippedPath("/opt/ombrel/bin/ombrel"), "/opt/ombrel/share/ombrel/settings.json");
    EXPECT_EQ(SettingsLoader::ShippedPath(""), "");
    const struct {
        const char* xdg;
        const char* home;
        const char* path;
    } cases[] = {
        {"/cfg", "/home/p", "/cfg/Ombrel/settings.json"},
        {"", "/home/p", "/home/p/.config/Ombrel/settings.json"},
        {nullptr, "/home/p", "/home/p/.config/Ombrel/settings.json"},
        {"relative/cfg", "/home/p", "/home/p/.config/Ombrel/settings.json"}, // the XDG rule: absolute only
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsLoader::UserPath(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(unset)");
}

}
