#include "e2e/PlaySession.h"

#include "platform/engine/system/Application.h"

#include <gtest/gtest.h>

namespace {

// On a phone the leaderboard asks a player who has not signed in whether to sign in;
// meanwhile the back key neither opens nor closes the quit confirmation. (A desktop
// has no games service, so there the same button only shows a toast.)
TEST(HomeSignIn, TheBackKeyIsIgnoredWhileTheSignInConfirmationShows)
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
expect shown confirmLogin
click btnNoLogin
expect hidden confirmLogin
key escape
expect shown confirmQuit
key escape
expect hidden confirmQuit
)"),
        "");
}

TEST(HomeSignIn, TheDesktopLeaderboardButtonOnlySaysItIsNotAvailable)
{
    TempDataDir data;
    PlaySession game(data.path(), 1, "HomeScene");
    EXPECT_EQ(game.PlayScript(R"(
frames 2
click btnLeaderboard
expect hidden confirmLogin
expect shown Toast
expect text Toast This feature isn't available on your device!
)"),
        "");
}

}
