// The reset question, the back key's order and the help's keys, played by a script
// through the game binary as a desktop player meets them.
#include "e2e/SavedBoard.h"
#include "e2e/GameProcess.h"
#include "support/TempDataDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The game binary on a script, headless, as a player's shell starts it.
GameProcess PlayScript(const std::filesystem::path& dataDir, const std::string& script)
{
    const auto scriptFile = dataDir / "script.txt";
    std::ofstream(scriptFile) << script;
    return GameProcess::Run(OMBREL_GAME_BINARY,
        {"--headless", "--seed", "7", "--scene", "PlayScene", "--data-dir", dataDir.string(), "--script",
            scriptFile.string()},
        dataDir);
}

std::vector<std::vector<int>> SomeBoard()
{
    std::vector<std::vector<int>> rows(8, std::vector<int>(6));
    rows[0][0] = 8;
    rows[3][2] = 4;
    rows[5][5] = 2;
    return rows;
}

TEST(ConfirmationsRun, TheResetAsksTheBackKeyClosesWhatIsOnTopAndTheHelpWaitsToBeClosed)
{
    TempDataDir data;
    WriteReturningPlayer(data.path(), SomeBoard(), 30, 50);
    const GameProcess run = PlayScript(data.path(),
        "frames 3\n"
        "click btnSetting\nwait 1\n"
        // The menu's reset asks; the back key closes the question, then the menu.
        "click btnReset\nexpect shown confirmReset\n"
        "key escape\nexpect hidden confirmReset\nexpect shown btnBackSetting\n"
        "click btnReset\nclick btnNoReset\nexpect hidden confirmReset\nwait 1\nexpect text Score 30\n"
        "key escape\nwait 1\nexpect shown btnSetting\nexpect scene PlayScene\n"
        // F1 opens the help, which stays until F1 again.
        "key f1\nexpect shown help\nwait 5\nexpect shown help\nkey f1\nexpect hidden help\n"
        // Ctrl+N asks the same question; New game starts anew.
        "key n\nexpect hidden confirmReset\n"
        "key ctrl+n\nexpect shown confirmReset\nclick btnYesReset\nexpect hidden confirmReset\nwait 1\n"
        "expect text Score 0\n"
        "key escape\nframes 2\nexpect scene HomeScene\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["score"], 0);
}

}
