// The settings menu holds the board's input while it shows, also when the game ends
// under it: the whole game headless, played through the player's input path.
#include "e2e/PlaySession.h"
#include "e2e/SavedBoard.h"

#include "app/main/GameProbe.h"
#include "board/BoardScript.h"

#include <gtest/gtest.h>

namespace {

// The first cell, in row order, that holds a tile.
std::pair<int, int> SomeTile(const PlaySession& game)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            if (game.Value(r, c) != 0)
                return {r, c};
    return {-1, -1};
}

TEST(MenuLock, AGameThatEndsWhileTheMenuOpensKeepsTheBoardLockedUntilTheMenuCloses)
{
    TempDataDir data;
    WriteReturningPlayer(data.path(), OneMoveFromTheEnd(), 40, 10);
    PlaySession game(data.path());
    game.SettleUntilInput();
    game.Tap(0, 0);
    game.Tap(0, 1);
    // The last move is on its way when the player opens the menu.
    ASSERT_EQ(game.PlayScript("click btnSetting\n"), "");
    ASSERT_FALSE(GameProbe::GameOver()) << "the game must end under the open menu";
    for (int i = 0; i < 600 && !GameProbe::GameOver(); ++i)
        game.Frames(1);
    ASSERT_TRUE(GameProbe::GameOver());
    BoardScript* board = GameProbe::Board();
    EXPECT_TRUE(board->IsDisableInputGamePlayScreen()) << "the menu still shows over the board";

    // A new game from the game-over popup leaves the menu as it is: still open, still locking.
    ASSERT_EQ(game.PlayScript("expect shown gameOverController\nclick btnResetGameOver\nwait 1\n"
                              "expect hidden gameOverController\nexpect shown btnBackSetting\n"),
        "");
    game.SettleUntilInput();
    ASSERT_TRUE(GameProbe::WaitsForInput());
    EXPECT_TRUE(board->IsDisableInputGamePlayScreen());
    const auto [row, column] = SomeTile(game);
    ASSERT_GE(row, 0);
    // The press reaches the menu's background, which closes the menu; the board takes none of it.
    game.Tap(row, column);
    EXPECT_EQ(board->GetStartNode(), nullptr);
    game.Frames(120);
    ASSERT_EQ(game.PlayScript("expect shown btnSetting\nexpect hidden btnBackSetting\n"), "");
    EXPECT_FALSE(board->IsDisableInputGamePlayScreen()) << "the closed menu gives the board back";

    game.Tap(row, column);
    EXPECT_EQ(board->GetStartNode(), board->GetNodeByIndex(Index(row, column)));
}

}
