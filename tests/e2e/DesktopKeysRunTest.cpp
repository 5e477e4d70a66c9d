// Full screen and the About panel, played by a script through the game binary as a
// desktop player meets them.
#include "support/TempDataDir.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace {

struct ScriptRun {
    int status = -1;
    std::string err;
};

// The game binary on a script from the home screen, headless.
ScriptRun PlayScript(const std::filesystem::path& dataDir, const std::string& script)
{
    const auto scriptFile = dataDir / "script.txt";
    std::ofstream(scriptFile) << script;
    const auto errFile = dataDir / "stderr.txt";
    const std::string command = "XDG_CONFIG_HOME='" + (dataDir / "no-config").string() +
        "' '" OMBREL_GAME_BINARY "' --headless --scene HomeScene --data-dir '" + dataDir.string() + "' --script '" +
        scriptFile.string() + "' >/dev/null 2>'" + errFile.string() + "'";
    ScriptRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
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
    const ScriptRun on = PlayScript(data.path(),
        "frames 2\nkey f11\nkey tab\nkey alt+enter\nkey f11\nframes 2\n"
        "expect scene HomeScene\nexpect hidden confirmQuit\nexpect hidden about\nquit\n");
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(StoredFullScreen(data.path()), 1);
    // A run that presses neither key leaves the choice for the window's next start.
    const ScriptRun still = PlayScript(data.path(), "frames 2\nkey escape\nkey escape\nquit\n");
    ASSERT_EQ(still.status, 0) << still.err;
    EXPECT_EQ(StoredFullScreen(data.path()), 1);
}

TEST(DesktopKeysRun, AboutOpensFromHomeAndTheBackKeyClosesItBeforeAskingToQuit)
{
    TempDataDir data;
    const ScriptRun run = PlayScript(data.path(),
        "frames 2\nclick btnAbout\nexpect shown about\nexpect shown btnProjectLink\n"
        "key escape\nexpect hidden about\nexpect hidden confirmQuit\n"
        "click btnAbout\nclick btnCloseAbout\nexpect hidden about\n"
        "key escape\nexpect shown confirmQuit\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
}

}
