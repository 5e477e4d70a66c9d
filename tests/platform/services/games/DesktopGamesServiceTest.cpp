/*
 * Checks that the desktop games service answers sign-in and score reports with false. With an
 * engine running the answers wait for the next frame; without one they come inside the call.
 */
#include "platform/services/games/GamesService.h"
#include "support/EngineTest.h"

#include <optional>

namespace {

using DesktopGamesService = EngineTest;

TEST_F(DesktopGamesService, NobodySignsInAndTheAnswerComesAtTheNextFrame)
{
    const auto games = services::GamesService::CreateDesktop();
    games->Configure(services::GamesDebugLog::On);
    games->Activate();
    EXPECT_FALSE(games->localUser().authenticated());

    // Empty means not answered yet, which a plain bool could not tell from the answer false.
    std::optional<bool> signedIn;
    std::optional<bool> reported;
    games->localUser().Authenticate([&](bool ok) { signedIn = ok; });
    games->ReportScore(120, "board", [&](bool ok) { reported = ok; });
    EXPECT_FALSE(signedIn) << "never inside the call";
    EXPECT_FALSE(reported);
    Frames(1);
    EXPECT_EQ(signedIn, false);
    EXPECT_EQ(reported, false);
    EXPECT_FALSE(games->localUser().authenticated());
}

TEST_F(DesktopGamesService, TheLeaderboardViewIsMissingWithAWarning)
{
    services::GamesService::CreateDesktop()->ShowLeaderboardUI();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "No games service on this platform"));
}

// Uses TEST and not the fixture, so there is no engine whose frame the answer could wait for.
TEST(DesktopGamesServiceWithoutEngine, AnswersAtOnce)
{
    std::optional<bool> signedIn;
    services::GamesService::CreateDesktop()->localUser().Authenticate([&](bool ok) { signedIn = ok; });
    EXPECT_EQ(signedIn, false);
}

}
