#include "support/servers/FaultServer.h"
#include "e2e/GameProcess.h"
#include "support/servers/RawTestServer.h"
#include "support/TempDataDir.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// A loopback server standing for every backend of the game, and its address.
struct FaultyBackend {
    std::shared_ptr<void> server;
    std::string url;
};

template <class Server, class Fault>
FaultyBackend Start(Fault fault)
{
    auto server = std::make_shared<Server>(fault);
    const std::string url = server->Url("");
    return {server, url};
}

// The game played by the computer for a few restless games (pauses, focus changes,
// trips to the home screen and back, resets), headless, with the remote
// configuration, the database, the storage and the analytics collector all at that
// address (none at all for an empty one).
GameProcess PlayAgainst(const std::string& url, const std::filesystem::path& folder)
{
    const auto settings = folder / "settings.json";
    if (url.empty())
        std::ofstream(settings) << "{}";
    else
        std::ofstream(settings) << R"({"remoteConfigUrl": ")" << url << R"(/RemoteConfig.json", "databaseUrl": ")" << url
                                << R"(", "storageUrl": ")" << url << R"(/storage", "analyticsUrl": ")" << url
                                << R"(/mp/collect"})";
    return GameProcess::Run(OMBREL_GAME_BINARY,
        {"--soak", "4", "--seed", "21", "--data-dir", folder.string(), "--settings", settings.string()}, folder,
        std::chrono::seconds(90));
}

// Whatever the backend does, the frame thread never waits for it: the games play the
// same frames as without any backend, with every save and high score sound; memory
// stays bounded however much a server sends, and the game leaves while requests
// still hang (the server lets go of them only once the game has gone). The failures
// themselves are logged as errors, as a missing backend is.
TEST(BackendFaultsRun, AFaultyBackendChangesNothingOfTheGameAndHoldsNoExit)
{
    using Fault = FaultServer::Fault;
    const std::vector<std::pair<const char*, std::function<FaultyBackend()>>> faults{
        {"hanging", [] { return Start<FaultServer>(Fault::Hang); }},
        {"slow", [] { return Start<FaultServer>(Fault::Slow); }},
        {"503", [] { return Start<FaultServer>(Fault::ServerError); }},
        {"garbage", [] { return Start<FaultServer>(Fault::Garbage); }},
        {"oversized", [] { return Start<FaultServer>(Fault::Oversized); }},
        {"reset", [] { return Start<RawTestServer>(RawTestServer::Fault::Reset); }},
        {"closed", [] { return Start<RawTestServer>(RawTestServer::Fault::Close); }},
        {"not HTTP", [] { return Start<RawTestServer>(RawTestServer::Fault::Garbage); }},
    };
    TempDataDir quiet;
    const GameProcess alone = PlayAgainst("", quiet.path());
    ASSERT_FALSE(alone.timedOut);
    const auto expected = nlohmann::json::parse(alone.out, nullptr, false);
    ASSERT_TRUE(expected.is_object()) << alone.out << alone.err;

    std::vector<std::pair<std::string, long>> peaks;
    for (const auto& [name, start] : faults) {
        SCOPED_TRACE(std::string("a ") + name + " backend");
        TempDataDir data;
        const GameProcess run = [&] {
            const FaultyBackend backend = start();
            return PlayAgainst(backend.url, data.path());
        }();
        ASSERT_FALSE(run.timedOut) << "the game did not leave";
        EXPECT_LT(run.status, 128) << "ended by a signal: " << run.err;
        const auto summary = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_TRUE(summary.is_object()) << run.out << run.err;
        for (const char* key : {"frames", "moves", "merges", "score", "highScore", "gameOver"})
            EXPECT_EQ(summary[key], expected[key]) << key;
        const auto& soak = summary["soak"];
        for (const char* key : {"games", "pauses", "screenLoads", "resets", "saveChecks"})
            EXPECT_EQ(soak[key], expected["soak"][key]) << key;
        EXPECT_EQ(soak["problems"], soak["errorLines"]) << "only the logged failures: " << run.err;
        peaks.emplace_back(name, run.peakKilobytes);
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    }
    // Against a backend the game loads its HTTP library, which a run without one never
    // does; so the faults are held to the smallest of them, not to the quiet run.
    long smallest = peaks.empty() ? 0 : peaks.front().second;
    for (const auto& peak : peaks)
        smallest = std::min(smallest, peak.second);
    for (const auto& [name, peak] : peaks)
        EXPECT_LT(peak, smallest + 48 * 1024)
            << "a " << name << " backend: peak memory " << peak << " kB, the "
            << "smallest " << smallest << " kB, without a backend " << alone.peakKilobytes << " kB";
}

}
