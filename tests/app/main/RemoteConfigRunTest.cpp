/*
 * Runs the game binary against a small local server and checks what a fetch of the remote
 * configuration leaves in the data folder. Each test sets up a server, passes its address to
 * RunGame in a settings file, and afterwards reads RemoteConfig.json, the cache, and stderr.txt
 * from that same folder. The server object has to live until RunGame returns, since the game is
 * another process that fetches while the test waits.
 */
#include "support/servers/TestServer.h"
#include "support/StartUpNotes.h"
#include "support/TempDataDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

std::string Read(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string, so a missing cache shows up as a
    // failed comparison.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The game binary, headless, with a settings file naming this configuration address
// (and the other keys given, as JSON members). The frames run as fast as they can;
// enough of them give the loopback fetch the real time it takes.
int RunGame(const std::filesystem::path& folder, const std::string& remoteConfigUrl, const std::string& more = "")
{
    const auto settings = folder / "settings.json";
    // With "a": 1 as the extra members, the object holds the address, a comma and "a": 1. With
    // none, the comma is left out too, since a trailing one would make the JSON invalid.
    std::ofstream(settings) << R"({"remoteConfigUrl": ")" << remoteConfigUrl << R"(")" << (more.empty() ? "" : ", ") << more
                            << "}";
    const std::string command = "XDG_CONFIG_HOME='" + (folder / "config").string() + "' '" + OMBREL_GAME_BINARY +
        "' --headless --verbose --frames 20000 --data-dir '" + folder.string() + "' --settings '" + settings.string() +
        "' >/dev/null 2>'" + (folder / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(RemoteConfigRunThreads, AHeadlessRunLeavesTheServedValuesInTheCache)
{
    TestServer server;
    server.Serve("/RemoteConfig.json", {200, R"({"priority_ads": "UnityAds", "unknown_key": 5})", {}});
    TempDataDir data;

    ASSERT_EQ(RunGame(data.path(), server.Url("/RemoteConfig.json")), 0) << Read(data.path() / "stderr.txt");

    // The text is compared whole: unknown_key is gone, and two keys the server did not send stand
    // beside the served one.
    EXPECT_EQ(Read(data.path() / "RemoteConfig.json"),
        "{\n    \"isDontDestroy\": true,\n    \"enableRemoteSync\": true,\n    \"priority_ads\": \"UnityAds\"\n}");
    EXPECT_NE(Read(data.path() / "stderr.txt").find("Fetch completed successfully!"), std::string::npos);
}

TEST(RemoteConfigRunThreads, AHangingServerNeitherHoldsTheGameNorTouchesTheCache)
{
    TestServer server;
    TempDataDir data;
    // A cache from before the run, so that any change to it shows.
    std::ofstream(data.path() / "RemoteConfig.json") << "{\n    \"priority_ads\": \"AdMob\"\n}";

    ASSERT_EQ(RunGame(data.path(), server.Url("/hang")), 0) << Read(data.path() / "stderr.txt");

    EXPECT_EQ(Read(data.path() / "RemoteConfig.json"), "{\n    \"priority_ads\": \"AdMob\"\n}");
    const std::string log = Read(data.path() / "stderr.txt");
    // A slow run may outlast the request's own time limit: that ends as a warning, never
    // as an error line.
    EXPECT_EQ(WithoutStartUpNotes(log).find("[error]"), std::string::npos) << log;
}

TEST(RemoteConfigRunThreads, ABadCollectorAddressTurnsOffOnlyTheCollector)
{
    TestServer server;
    server.Serve("/RemoteConfig.json", {200, R"({"priority_ads": "UnityAds"})", {}});
    TempDataDir data;

    ASSERT_EQ(RunGame(data.path(), server.Url("/RemoteConfig.json"), R"("analyticsUrl": "ftp://127.0.0.1/collect")"), 0)
        << Read(data.path() / "stderr.txt");

    const std::string log = WithoutStartUpNotes(Read(data.path() / "stderr.txt"));
    EXPECT_NE(log.find("Fetch completed successfully!"), std::string::npos) << log;
    EXPECT_NE(Read(data.path() / "RemoteConfig.json").find("\"priority_ads\": \"UnityAds\""), std::string::npos);
    const std::string named = "[error] [Backend] The setting analyticsUrl is refused (only http and https URLs are "
                              "allowed, not ftp): that service is off.";
    EXPECT_NE(log.find(named), std::string::npos) << log;
    // The first and the last match are at the same place only when there is a single one, and the
    // check above has already found it.
    EXPECT_EQ(log.find("[error]"), log.rfind("[error]")) << "one error line only:\n" << log;
    EXPECT_FALSE(std::filesystem::exists(data.path() / "crash.log"));
}
