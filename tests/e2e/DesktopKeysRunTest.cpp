// Full screen and the About panel, played by a script through the game binary as a
// desktop player meets them.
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
        {"--headless", "--scene", "HomeScene", "--data-dir", dataDir.string(), "--script", scriptFile.string()}, dataDir);
}

// The stored full-screen choice: -1 when none is stored.
int StoredFullScreen(const std::filesystem::path& dataDir)
{
    std::ifstream file(dataDir / "prefs.json");
    const auto prefs = nlohmann::json::parse(file, nullptr, false);
    if (prefs.is_discarded() || !prefs["ints"].contains("fullScreen"))
        return -1;
    return prefs["ints"]["fullScreen"].get<int>();
}

TEST(DesktopKeysRun, FullScreenIsKeptAndItsKeysPressNothingElse)
{
    TempDataDir data;
    // Tab puts the focus on a button: Alt+Enter must not press it.
    const GameProcess on = PlayScript(data.path(),
        "frames 2\nkey f11\nkey tab\nkey alt+enter\nkey f11\nframes 2\n"
        "expect scene HomeScene\nexpect hidden confirmQuit\nexpect hidden about\nquit\n");
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(StoredFullScreen(data.path()), 1);
    // A run that presses neither key leaves the choice for the window's next start.
    const GameProcess still = PlayScript(data.path(), "frames 2\nkey escape\nkey escape\nquit\n");
    ASSERT_EQ(still.status, 0) << still.err;
    EXPECT_EQ(StoredFullScreen(data.path()), 1);
}

TEST(DesktopKeysRun, AboutOpensFromHomeAndTheBackKeyClosesItBeforeAskingToQuit)
{
    TempDataDir data;
    const GameProcess run = PlayScript(data.path(),
        "frames 2\nclick btnAbout\nexpect shown about\nexpect shown btnProjectLink\n"
        "key escape\nexpect hidden about\nexpect hidden confirmQuit\n"
        "click btnAbout\nclick btnCloseAbout\nexpect hidden about\n"
        "key escape\nexpect shown confirmQuit\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
}

}
