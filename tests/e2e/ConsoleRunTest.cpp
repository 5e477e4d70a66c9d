/*
 * Starts the real game binary headless and compares two outputs of the same run: what it writes to
 * standard error and what it keeps in ombrel.log. Start or GameProcess::Run plays a short run on a
 * temporary data folder, LogFileLines then strips the time stamps, and Has looks for whole lines.
 * The log is read only once the process has ended. The last test prepares the log file itself
 * before the start, to see how the game treats a full one and a symbolic link.
 */
#include "e2e/GameProcess.h"
#include "support/TempDataDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The data folder's log without the time stamps ("2027-01-04T20:50:38Z "), one
// line each, as the console would show them with --verbose.
std::vector<std::string> LogFileLines(const fs::path& dataDir)
{
    std::vector<std::string> lines;
    std::istringstream file(Read(dataDir / "ombrel.log"));
    for (std::string line; std::getline(file, line);) {
        // The stamp is 19 characters of date and time, then "Z" at index 19 and a space at index
        // 20, so the message begins at 21.
        EXPECT_GT(line.size(), 21u) << line;
        EXPECT_EQ(line.substr(19, 2), "Z ") << line;
        lines.push_back(line.substr(21));
    }
    return lines;
}

// Compares whole lines, so a message logged at another level, with a different "[warning]" or
// "[error]" in front, does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines of the phone services a desktop goes without that every start writes:
// the ad networks without ids, their start, no house-advert database.
const std::vector<std::string> phoneServiceLines{
    "[warning] Config for Android",
    "[error] string.IsNullOrEmpty(appId)",
    "MobileAds.Initialized",
    "[error] string.IsNullOrEmpty(gameId)",
    "[warning] [LoadData] Error ZentikAdsData NOT found",
    "[warning] Local data not found",
    "[error] [getDataMyAds] IsCanceled",
    "[warning] Cloud data not found",
};

GameProcess Start(const TempDataDir& data, std::vector<std::string> more = {})
{
    std::vector<std::string> args{"--headless", "--frames", "300", "--scene", "HomeScene", "--data-dir",
        data.path().string()};
    args.insert(args.end(), more.begin(), more.end());
    return GameProcess::Run(OMBREL_GAME_BINARY, args, data.path());
}

TEST(ConsoleRun, AStartShowsNothingThePlayerCannotActOnAndTheLogFileKeepsEveryLine)
{
    TempDataDir data;
    const GameProcess run = Start(data);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto logged = LogFileLines(data.path());
    for (const std::string& line : phoneServiceLines)
        EXPECT_TRUE(Has(logged, line)) << line << "\n" << Read(data.path() / "ombrel.log");
    // The game's own messages are kept too.
    EXPECT_TRUE(Has(logged, "Setup new notification: Id 1"));

    // With --verbose the console shows every line, as the file has them.
    TempDataDir again;
    const GameProcess verbose = Start(again, {"--verbose"});
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    for (const std::string& line : phoneServiceLines)
        EXPECT_NE(verbose.err.find(line + "\n"), std::string::npos) << line << "\n" << verbose.err;
    // Joined again with their newlines, the file's lines must equal the console output exactly,
    // which also proves the same order and no extra line on either side.
    std::string fileText;
    for (const std::string& line : LogFileLines(again.path()))
        fileText += line + "\n";
    EXPECT_EQ(verbose.err, fileText);
}

TEST(ConsoleRun, WhatThePlayerCanActOnStillShows)
{
    TempDataDir data;
    const fs::path settings = data.path() / "settings.json";
    std::ofstream(settings) << R"({"colour": 3})";
    const GameProcess run = Start(data, {"--settings", settings.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string warning = "[warning] [Settings] " + settings.string() +
        ": unknown key 'colour' ignored (misspelt?)\n";
    EXPECT_EQ(run.err, warning);
    // The last character is dropped because LogFileLines splits at the newline and does not keep
    // it.
    EXPECT_TRUE(Has(LogFileLines(data.path()), warning.substr(0, warning.size() - 1)));
}

TEST(ConsoleRun, AGameOverWithoutSignInTellsOnlyTheLogFile)
{
    TempDataDir data;
    const GameProcess run = GameProcess::Run(OMBREL_GAME_BINARY,
        {"--headless", "--autoplay", "--seed", "4", "--data-dir", data.path().string()}, data.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(Has(LogFileLines(data.path()), "Still not login. Don't post score!"));
}

TEST(ConsoleRun, TheLogFileMovesAsideWhenFullAndNeverFollowsALink)
{
    TempDataDir data;
    {
        // The inner block closes the stream, so all bytes are on disk before the game starts. Each
        // line is 1023 characters and a newline, and 1024 of them make exactly 1 MiB.
        std::ofstream full(data.path() / "ombrel.log");
        const std::string line(1023, 'x');
        for (int i = 0; i < 1024; ++i)
            full << line << "\n";
    }
    ASSERT_EQ(Start(data).status, 0);
    // The old log must be moved whole: 1024 * 1024 bytes, with nothing appended before the move.
    // The new ombrel.log then holds only this start's lines.
    EXPECT_EQ(fs::file_size(data.path() / "ombrel.log.1"), 1024u * 1024u);
    EXPECT_LT(fs::file_size(data.path() / "ombrel.log"), 64u * 1024u);

    TempDataDir linked;
    const fs::path outside = linked.path() / "outside.txt";
    std::ofstream(outside) << "keep\n";
    // The log's name now leads to a file that the game must not write. Afterwards that file still
    // holds "keep", the link has given way to a regular log file, and the console tells of it even
    // without --verbose.
    fs::create_symlink(outside, linked.path() / "ombrel.log");
    const GameProcess run = Start(linked);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(outside), "keep\n");
    EXPECT_FALSE(fs::is_symlink(linked.path() / "ombrel.log"));
    EXPECT_TRUE(Has(LogFileLines(linked.path()), "[warning] Config for Android"));
    EXPECT_NE(run.err.find("[warning] The log file: "), std::string::npos) << run.err;
}

}
