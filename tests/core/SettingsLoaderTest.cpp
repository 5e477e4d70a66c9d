/*
 * Writes small settings files to a temporary folder, loads them and checks both the resulting
 * values and the log. The loader takes three paths in order: the shipped file, the player's file
 * and a file given by option, where an empty path means none. Values are layered key by key over
 * the built-in ones, and a given file takes the place of the other two. Trouble in a file never
 * stops the load: it costs one log line, and the values from below stand. The last test covers how
 * the standard paths are put together.
 */
#include "core/SettingsLoader.h"

#include "platform/engine/system/Debug.h"
#include "support/TempDataDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::LogType;

namespace {

class SettingsLoaderTest : public ::testing::Test {
protected:
    SettingsLoaderTest() { engine::Debug::SetEcho(false); }

    // The stream is a temporary, so the file is flushed and closed by the end of its statement and
    // is complete before a test loads it.
    fs::path Write(const std::string& name, const std::string& text) const
    {
        const fs::path path = folder.path() / name;
        std::ofstream(path) << text;
        return path;
    }
    // The one line of that level, which must name the file.
    std::string OnlyLine(LogType type, const fs::path& file) const
    {
        // Counts every line of the level, so a second error fails the test even if it concerns
        // another file.
        EXPECT_EQ(log.Count(type), 1);
        for (const auto& line : log.lines())
            if (line.type == type) {
                EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
                return line.text;
            }
        // Reached when no line has that level; the callers' comparisons then fail on the empty
        // text.
        return {};
    }

    TempDataDir folder;
    engine::LogCapture log;
    const GameSettings& builtIn = GameSettings::BuiltIn();
};

TEST_F(SettingsLoaderTest, WithoutFilesTheGameRunsOnItsBuiltInValuesQuietly)
{
    EXPECT_EQ(SettingsLoader::Load({}), builtIn);
    // A shipped or player's file that does not exist is normal and logs nothing, unlike a missing
    // file given by option.
    EXPECT_EQ(SettingsLoader::Load({folder.path() / "none.json", folder.path() / "neither.json", {}}), builtIn);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsLoaderTest, ThePlayersFileOverridesSingleKeysOfTheShippedOne)
{
    const fs::path shipped = Write("shipped.json",
        R"({"leaderboardIOS": "shipped.board", "storageUrl": "http://127.0.0.1:1"})");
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
    // The unknown key "version" would cause a warning if this file were read, so the empty log
    // below shows that it was not.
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
    // The text breaks off after the comma. The storageUrl before the break is complete, yet it is
    // not used: a file that does not parse contributes nothing.
    const fs::path user = Write("user.json", "{\"storageUrl\": \"http://127.0.0.1:2\",");
    const GameSettings settings = SettingsLoader::Load({shipped, user, {}});
    EXPECT_EQ(settings.leaderboardIOS(), "shipped.board");
    EXPECT_EQ(settings.storageUrl(), builtIn.storageUrl());
    const std::string line = OnlyLine(LogType::Error, user);
    // Only the start and end are compared, because the parser's own account of the error stands
    // between them.
    EXPECT_TRUE(line.starts_with("[Settings] " + user.string() + ": not valid JSON (parse error")) << line;
    EXPECT_TRUE(line.ends_with("; using the shipped values")) << line;
}

TEST_F(SettingsLoaderTest, AKeyOfTheWrongTypeIsOneErrorNamingFileAndKey)
{
    // The number spoils only its own key; databaseUrl in the same file still takes effect.
    const fs::path user = Write("user.json", R"({"leaderboardAndroid": 12345, "databaseUrl": "http://127.0.0.1:4"})");
    const GameSettings settings = SettingsLoader::Load({{}, user, {}});
    EXPECT_EQ(settings.leaderboardAndroid(), builtIn.leaderboardAndroid());
    EXPECT_EQ(settings.databaseUrl(), "http://127.0.0.1:4");
    EXPECT_EQ(OnlyLine(LogType::Error, user),
        "[Settings] " + user.string() + ": 'leaderboardAndroid' must be a string; using the shipped value");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(SettingsLoaderTest, UnknownKeysAreOneWarningNamingThem)
{
    // Both strangers share one warning and are named in the order of the file: sorted, 'adsId'
    // would come first. The known key between them is still applied.
    const fs::path user = Write("user.json", R"({"databseUrl": "x", "storageUrl": "http://127.0.0.1:5", "adsId": "y"})");
    const GameSettings settings = SettingsLoader::Load({{}, user, {}});
    EXPECT_EQ(settings.storageUrl(), "http://127.0.0.1:5");
    EXPECT_EQ(OnlyLine(LogType::Warning, user),
        "[Settings] " + user.string() + ": unknown keys 'databseUrl', 'adsId' ignored (misspelt?)");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(SettingsLoaderTest, AGivenFileThatCannotBeReadIsOneErrorAndTheGameRunsOnTheBuiltInValues)
{
    ::alarm(20); // a wait on a FIFO ends the test process instead of hanging the suite
    const fs::path shipped = Write("shipped.json", R"({"leaderboardIOS": "shipped.board"})");
    // Opening a FIFO to read normally blocks until something opens it to write, and nothing here
    // does. The loader therefore has to look at the file's type before it opens it.
    const fs::path fifo = folder.path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path linkToFifo = folder.path() / "link-to-fifo.json";
    // The link must be resolved before the type is judged. The message starts with the path as
    // given and names the FIFO behind it as the problem.
    fs::create_symlink(fifo, linkToFifo);
    const struct {
        fs::path file;
        std::string problem;
    } cases[] = {
        {folder.path() / "missing.json", "cannot read it (No such file or directory)"},
        {folder.path(), "cannot read it (" + folder.path().string() + " is a directory, not a file)"},
        {fifo, "cannot read it (" + fifo.string() + " is a FIFO, not a file)"},
        {linkToFifo, "cannot read it (" + fifo.string() + " is a FIFO, not a file)"},
        {Write("list.json", "[1, 2]"), "not a JSON object of keys and values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // OnlyLine counts the whole log, so the lines of the previous case have to go first.
        log.Clear();
        // The shipped file is readable and sets leaderboardIOS, but the result equals the built-in
        // values: a given file that fails still keeps the other two out.
        EXPECT_EQ(SettingsLoader::Load({shipped, {}, c.file}), builtIn);
        const std::string line = OnlyLine(LogType::Error, c.file);
        EXPECT_EQ(line, "[Settings] " + c.file.string() + ": " + c.problem + "; using the shipped values");
    }
    ::alarm(0);
}

TEST_F(SettingsLoaderTest, AHugeFileIsRefusedUnread)
{
    // 2 << 20 is 2097152 characters, twice the limit of 1048576 bytes. The JSON is valid, so size
    // is the sole reason to refuse it.
    const fs::path user = Write("user.json", "{\"storageUrl\": \"" + std::string(2 << 20, 'x') + "\"}");
    EXPECT_EQ(SettingsLoader::Load({{}, user, {}}), builtIn);
    EXPECT_NE(OnlyLine(LogType::Error, user).find(" bytes, more than the 1048576 allowed)"), std::string::npos);
}

// The settings live outside the data folder: a player may keep them elsewhere.
TEST_F(SettingsLoaderTest, ALinkToTheSettingsIsFollowed)
{
    const fs::path elsewhere = Write("kept-elsewhere.json", R"({"storageUrl": "http://127.0.0.1:6"})");
    const fs::path user = folder.path() / "user.json";
    fs::create_symlink(elsewhere, user);
    EXPECT_EQ(SettingsLoader::Load({{}, user, {}}).storageUrl(), "http://127.0.0.1:6");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsLoaderTest, WhatTheFileSaysIsEscapedInTheLog)
{
    // The doubled backslashes put JSON escapes in the file, which the parser turns into a real
    // escape byte and a real newline. Logged raw, they could control a terminal or split the line;
    // the log must spell them out as \x1b and \n.
    const fs::path user = Write("user.json", "{\"bad\\u001b[2Jkey\\nx\": 1}");
    SettingsLoader::Load({{}, user, {}});
    EXPECT_EQ(OnlyLine(LogType::Warning, user),
        "[Settings] " + user.string() + ": unknown key 'bad\\x1b[2Jkey\\nx' ignored (misspelt?)");

    log.Clear();
    // Here the escape byte itself is in the file, in text that does not parse. A parser's message
    // may quote the text it stopped at, so that has to be escaped too.
    const fs::path broken = Write("broken.json", "{\"a\": tru\x1b[2J}");
    SettingsLoader::Load({{}, broken, {}});
    const std::string line = OnlyLine(LogType::Error, broken);
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
}

TEST(SettingsFilesTest, TheStandardPlaces)
{
    // The program's bin folder is swapped for the share folder beside it. With no program path
    // there is no shipped path either.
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
    // An empty variable counts as unset. With neither a usable XDG folder nor a home the path is
    // empty, which the loader takes as no file.
    for (const auto& c : cases)
        EXPECT_EQ(SettingsLoader::UserPath(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(unset)");
}

}
