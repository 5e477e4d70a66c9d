#include "app/main/CommandLine.h"
#include "e2e/GameProcess.h"
#include "support/servers/TestServer.h"
#include "support/TempDataDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(SoakCommandLine, TakesAGameCountAndRunsHeadlessOnItsOwn)
{
    const auto parsed = CommandLine::Parse({"--soak", "40", "--seed", "9"});
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    EXPECT_EQ(parsed.Value().soakGames, 40);
    EXPECT_TRUE(parsed.Value().headless);

    const std::vector<std::pair<std::vector<std::string>, std::string>> bad{
        {{"--soak"}, "--soak needs a whole number of games (1 or more), got ''"},
        {{"--soak", "0"}, "--soak needs a whole number of games (1 or more), got '0'"},
        {{"--soak", "many"}, "--soak needs a whole number of games (1 or more), got 'many'"},
        {{"--soak", "3", "--autoplay"}, "--soak plays by itself: it cannot be used with --autoplay or --script"},
        {{"--script", "s.txt", "--soak", "3"}, "--soak plays by itself: it cannot be used with --autoplay or --script"},
    };
    for (const auto& [args, message] : bad) {
        const auto result = CommandLine::Parse(args);
        ASSERT_FALSE(result) << message;
        EXPECT_EQ(result.ErrorText(), message);
    }
}

// The soak as a player would first try it: a new data folder and the settings the game
// ships with. The lines its unconfigured services write as they start are no fault;
// an error line that is one still fails the run.
TEST(SoakRun, AFreshFolderWithTheShippedSettingsEndsCleanAndARealErrorLineStillFails)
{
    TempDataDir fresh;
    const GameProcess clean = GameProcess::Run(OMBREL_GAME_BINARY,
        {"--soak", "3", "--seed", "5", "--data-dir", fresh.path().string()}, fresh.path());
    ASSERT_FALSE(clean.timedOut);
    EXPECT_EQ(clean.status, 0) << clean.err;
    const auto summary = nlohmann::json::parse(clean.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << clean.out;
    EXPECT_EQ(summary["soak"]["games"], 3);
    EXPECT_EQ(summary["soak"]["problems"], 0);
    EXPECT_EQ(summary["soak"]["errorLines"], 0);
    // No ad network ids, no house-advert database.
    EXPECT_EQ(summary["soak"]["startErrorLines"], 3);

    // With a database address, its read failing is a fault, and so is its cancel.
    TestServer server;
    server.Serve("/ZentikAds.json", {500, "down", {}});
    TempDataDir data;
    const auto settings = data.path() / "settings.json";
    std::ofstream(settings) << R"({"databaseUrl": ")" << server.Url("") << R"("})";
    const GameProcess failed = GameProcess::Run(OMBREL_GAME_BINARY,
        {"--soak", "3", "--seed", "5", "--data-dir", data.path().string(), "--settings", settings.string()}, data.path());
    ASSERT_FALSE(failed.timedOut);
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_NE(failed.err.find("ombrel: soak: error line: [getDataMyAds] IsFaulted"), std::string::npos) << failed.err;
    const auto failedSummary = nlohmann::json::parse(failed.out, nullptr, false);
    ASSERT_TRUE(failedSummary.is_object()) << failed.out;
    EXPECT_EQ(failedSummary["soak"]["startErrorLines"], 2) << "the ad networks' lines only";
}

// A slice of the long soak run: a few dozen games with pauses, focus changes, screen
// loads and resets, against a loopback server holding no house adverts. Built with
// the sanitizers, a leak or a fault of memory fails the run's exit too.
TEST(SoakRun, ThirtyRestlessGamesEndCleanWithEverySaveReadable)
{
    TestServer server;
    server.Serve("/ZentikAds.json", {200, "null", {}});
    TempDataDir data;
    const auto settings = data.path() / "settings.json";
    std::ofstream(settings) << R"({"databaseUrl": ")" << server.Url("") << R"("})";

    const GameProcess run = GameProcess::Run(OMBREL_GAME_BINARY,
        {"--soak", "30", "--seed", "13", "--data-dir", data.path().string(), "--settings", settings.string()}, data.path(),
        std::chrono::seconds(240));

    ASSERT_FALSE(run.timedOut) << "still running after four minutes";
    EXPECT_EQ(run.status, 0) << run.err;
    const auto summary = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << run.out;
    const auto& soak = summary["soak"];
    EXPECT_EQ(soak["games"], 30);
    EXPECT_EQ(soak["problems"], 0);
    EXPECT_EQ(soak["errorLines"], 0);
    EXPECT_GT(soak["gameOvers"], 0);
    // The seed's run goes through every kind of interruption.
    for (const char* kind : {"pauses", "focusChanges", "screenLoads", "backKeys", "resets", "longFrames", "saveChecks"})
        EXPECT_GT(soak[kind], 0) << kind;
    EXPECT_GE(summary["highScore"], soak["bestGameScore"]);
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
}

}
