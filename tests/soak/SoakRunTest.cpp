#include "app/CommandLine.h"
#include "e2e/GameProcess.h"
#include "platform/services/backend/TestServer.h"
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
        {"--soak", "30", "--seed", "13", "--data-dir", data.path().string(), "--settings", settings.string()},
        data.path(), std::chrono::seconds(240));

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
