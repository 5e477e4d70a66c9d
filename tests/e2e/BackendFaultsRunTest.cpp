#include "e2e/FaultServer.h"
#include "e2e/GameProcess.h"
#include "platform/services/backend/RawTestServer.h"
#include "support/TempDataDir.h"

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

// The game played by the computer for a fixed number of frames, headless, with the
// remote configuration, the database, the storage and the analytics collector all
// at that address (none at all for an empty one).
GameProcess PlayAgainst(const std::string& url, const std::filesystem::path& folder)
{
    const auto settings = folder / "settings.json";
    if (url.empty())
        std::ofstream(settings) << "{}";
    else
        std::ofstream(settings) << R"({"remoteConfigUrl": ")" << url << R"(/RemoteConfig.json", "databaseUrl": ")"
                                << url << R"(", "storageUrl": ")" << url << R"(/storage", "analyticsUrl": ")" << url
                                << R"(/mp/collect"})";
    return GameProcess::Run(OMBREL_GAME_BINARY,
        {"--headless", "--autoplay", "--seed", "5", "--frames", "4000", "--data-dir", folder.string(), "--settings",
            settings.string()},
        folder, std::chrono::seconds(90));
}

// Whatever the backend does, the frame thread never waits for it: the game plays the
// same frames as without any backend, memory stays bounded however much a server
// sends, and the game leaves while requests still hang (the server lets go of them
// only once the game has gone).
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
    ASSERT_EQ(alone.status, 0) << alone.err;
    const auto expected = nlohmann::json::parse(alone.out);

    for (const auto& [name, start] : faults) {
        SCOPED_TRACE(std::string("a ") + name + " backend");
        TempDataDir data;
        const GameProcess run = [&] {
            const FaultyBackend backend = start();
            return PlayAgainst(backend.url, data.path());
        }();
        ASSERT_TRUE(run.exited) << "the game did not leave";
        EXPECT_EQ(run.status, 0) << run.err;
        const auto summary = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_TRUE(summary.is_object()) << run.out;
        for (const char* key : {"frames", "moves", "merges", "score", "gameOver"})
            EXPECT_EQ(summary[key], expected[key]) << key;
        EXPECT_LT(run.peakKilobytes, alone.peakKilobytes + 48 * 1024)
            << "peak memory " << run.peakKilobytes << " kB, without a backend " << alone.peakKilobytes << " kB";
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    }
}

}
