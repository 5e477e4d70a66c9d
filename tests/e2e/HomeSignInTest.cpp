#include "e2e/PlaySession.h"

#include "platform/engine/system/Application.h"

#include <gtest/gtest.h>

namespace {

// On a phone the leaderboard asks a player who has not signed in whether to sign in;
// the back key closes that question first, and only the next press asks whether to
// quit. (A desktop has no games service: there the same button opens its own table.)
TEST(HomeSignIn, TheBackKeyClosesTheSignInConfirmationBeforeAskingToQuit)
{
    TempDataDir data;
    PlaySession game(data.path(), 1, "HomeScene");
    game.session.engine().application().platform = engine::RuntimePlatform::Android;
    EXPECT_EQ(game.PlayScript(R"(
frames 2
click btnLeaderboard
expect shown confirmLogin
key escape
expect hidden confirmQuit
expect hidden confirmLogin
click btnLeaderboard
click btnNoLogin
expect hidden confirmLogin
key escape
expect shown confirmQuit
key escape
expect hidden confirmQuit
)"),
        "");
}

// A desktop has no games service: there the same button opens the local score table.
TEST(HomeSignIn, TheDesktopLeaderboardButtonOpensTheScoreTable)
{
    TempDataDir data;
    PlaySession game(data.path(), 1, "HomeScene");
    EXPECT_EQ(game.PlayScript(R"(
frames 2
click btnLeaderboard
expect hidden confirmLogin
expect hidden Toast
expect shown scoreTable
expect shown noGames
click btnCloseScores
expect hidden scoreTable
)"),
        "");
}

}
