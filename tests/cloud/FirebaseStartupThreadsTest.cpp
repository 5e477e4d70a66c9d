/*
 * Runs the Firebase and remote config start-up components through real HTTP fetches and checks the
 * fields, the log and the cache file that result. The fixture points the settings at a local
 * server, each test chooses the answer or path to be fetched, and Screen() then builds the two
 * components. A listener counts the end of loading, and FramesUntilLoaded() drives frames until
 * that count rises. The settings, the service locator and the components' run state outlive a
 * single test, so the fixture sets them on entry. An answer must be served before Screen() is
 * called, since the fetch may start from there on.
 */
#include "cloud/FirebaseRemoteConfigUtils.h"
#include "cloud/FirebaseUtils.h"

#include "core/GameSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/backend/DesktopRemoteConfigService.h"
#include "support/servers/TestServer.h"
#include "platform/services/locator/ServiceLocator.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using engine::LogType;

namespace {

// The log assertions spell this instant out as 12/24/2026 3:00:00 AM, so changing it means
// changing those texts too.
const auto start = engine::WallClock::TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 12 / 24)) + 3h;

// The start-up components with the desktop service, against a loopback server
// standing in for the realtime database.
class FirebaseStartupThreads : public EngineTest {
protected:
    // Members are initialised before this body runs, so the server can already give its URLs here.
    FirebaseStartupThreads()
    {
        FirebaseUtils::ResetRun();
        FirebaseRemoteConfigUtils::ResetRun();
        services::ServiceLocator<services::RemoteConfigService>::Set(
            std::make_shared<services::DesktopRemoteConfigService>());
        auto overlay = GameSettings::BuiltIn().With(R"({"databaseUrl": ")" + server.Url("") + R"(", "remoteConfigUrl": ")" +
            server.Url("/RemoteConfig.json") + R"("})");
        GameSettings::SetCurrent(std::move(overlay).Value().settings);
    }
    // Drops the service and puts the built-in settings back, so that no later test in the process
    // fetches from this test's server.
    ~FirebaseStartupThreads() override
    {
        services::ServiceLocator<services::RemoteConfigService>::Set(nullptr);
        GameSettings::SetCurrent(GameSettings::BuiltIn());
    }

    // Returns a plain pointer to a component that belongs to its game object; it must not be used
    // after that object is destroyed.
    FirebaseRemoteConfigUtils* Screen()
    {
        FirebaseRemoteConfigUtils* config = nullptr;
        engine.Build([&] {
            engine::GameObject::Create("Firebase")->AddComponent<FirebaseUtils>();
            config = engine::GameObject::Create("RemoteConfig")->AddComponent<FirebaseRemoteConfigUtils>();
            // Attached in the same build step that creates the component, so that the end of
            // loading is counted however soon it comes.
            config->OnLoaded.AddListener([this] { ++loadedCount; });
        });
        return config;
    }

    // Runs frames until loading ends (ten seconds at most): the fetch ends on a worker.
    bool FramesUntilLoaded()
    {
        // The deadline uses the steady clock because the fixture controls the engine's wall clock,
        // which therefore can't measure a real timeout.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (loadedCount == 0 && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return loadedCount > 0;
    }

    // A missing file gives an empty string, so a cache that was never written fails a comparison
    // instead of throwing. Binary mode keeps the line endings as they are on disk.
    std::string CacheText() const
    {
        std::ifstream in(dataDir / "RemoteConfig.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ScopedWallClock clock{start, 0s};
    TestServer server;
    int loadedCount = 0;
};

TEST_F(FirebaseStartupThreads, TheDatabasesRemoteConfigNodeSetsTheFieldsAndTheCache)
{
    server.Serve("/RemoteConfig.json", {200, R"({"priority_ads": "UnityAds", "unknown": 3})", {}});
    auto* config = Screen();
    ASSERT_TRUE(FramesUntilLoaded());
    EXPECT_EQ(config->priority_ads, "UnityAds");
    EXPECT_TRUE(log.Contains(LogType::Log, "Remote data loaded and ready (last fetch time 12/24/2026 3:00:00 AM)."));
    // The cache holds the component's own fields, including the two the answer left out, and not
    // the unknown key.
    EXPECT_EQ(CacheText(),
        "{\n    \"isDontDestroy\": false,\n    \"enableRemoteSync\": true,\n    \"priority_ads\": \"UnityAds\"\n}");
}

// Keys no field reads may hold anything; a field's key with a bad value keeps the
// field with one warning naming it; the rest applies and reaches the cache.
TEST_F(FirebaseStartupThreads, AnAnswerIsTakenKeyByKeyWhateverItsOtherKeysHold)
{
    server.Serve("/RemoteConfig.json",
        {200,
            R"({"ads": {"houseAds": [{"id": 1}, {"id": 2}]}, "list": [1, [2, [3]]], "nothing": null,)"
            R"( "count": 99999999999999999999999, "tiny": -1e-400, "note": ")" +
                std::string(900 * 1024, 'n') +
                R"(", "enableRemoteSync": "yes", "isDontDestroy": [true], "priority_ads": "UnityAds_AdMob"})",
            {}});
    auto* config = Screen();
    ASSERT_TRUE(FramesUntilLoaded());
    EXPECT_EQ(config->priority_ads, "UnityAds_AdMob");
    EXPECT_TRUE(config->enableRemoteSync);
    EXPECT_FALSE(config->isDontDestroy);
    // Collects everything above plain log level. Comparing the whole list also proves that the
    // unread keys, such as the overlong number and the 921,600-letter note, cause no warning.
    std::vector<std::string> warnings;
    for (const auto& line : log.lines())
        if (line.type != LogType::Log)
            warnings.push_back(line.text);
    EXPECT_EQ(warnings,
        (std::vector<std::string>{"The remote value of enableRemoteSync is not an integer: \"yes\"",
            "The remote value of isDontDestroy is not a string, number or boolean."}));
    EXPECT_EQ(CacheText(),
        "{\n    \"isDontDestroy\": false,\n    \"enableRemoteSync\": true,\n    \"priority_ads\": \"UnityAds_AdMob\"\n}");
}

TEST_F(FirebaseStartupThreads, AThrottlingServerIsReportedWithItsRetryTime)
{
    // 3600 seconds after the fixture's 3:00:00 AM gives the 4:00:00 AM expected below.
    server.Serve("/RemoteConfig.json", {429, "", {{"Retry-After", "3600"}}});
    auto* config = Screen();
    ASSERT_TRUE(FramesUntilLoaded());
    EXPECT_TRUE(log.Contains(LogType::Log, "Fetch throttled until 12/24/2026 4:00:00 AM"));
    EXPECT_EQ(config->priority_ads, "AdMob_UnityAds");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "RemoteConfig.json"));
}

TEST_F(FirebaseStartupThreads, AServerErrorOrAMalformedAnswerEndsLoadingWithTheDefaults)
{
    // Three ways to fail: an error status, valid JSON that is an array instead of an object, and a
    // string holding the byte 0xff, which is never valid in UTF-8.
    for (const TestServer::Answer& answer : {TestServer::Answer{500, "oops", {}}, TestServer::Answer{200, "[1]", {}},
             TestServer::Answer{200, "{\"priority_ads\": \"\xff\"}", {}}}) {
        // Each pass needs a fresh start: the run state is reset and the previous pass's objects
        // are destroyed at once, before Screen() creates new ones.
        FirebaseUtils::ResetRun();
        FirebaseRemoteConfigUtils::ResetRun();
        if (FirebaseRemoteConfigUtils::instanceExists())
            engine::Object::DestroyImmediate(FirebaseRemoteConfigUtils::instance()->gameObject());
        if (FirebaseUtils::instanceExists())
            engine::Object::DestroyImmediate(FirebaseUtils::instance()->gameObject());
        // A count left from the previous pass would end the wait immediately, and old log lines
        // would satisfy the checks below.
        loadedCount = 0;
        log.Clear();
        server.Serve("/RemoteConfig.json", answer);
        auto* config = Screen();
        ASSERT_TRUE(FramesUntilLoaded()) << answer.body;
        EXPECT_TRUE(log.Contains(LogType::Log, "Fetch encountered an error.")) << answer.body;
        EXPECT_TRUE(log.Contains(LogType::Log, "Fetch failed for unknown reason")) << answer.body;
        EXPECT_EQ(config->priority_ads, "AdMob_UnityAds") << answer.body;
    }
}

TEST_F(FirebaseStartupThreads, AHangingServerHoldsUpNeitherFramesNorTheEnd)
{
    // Starts from the built-in settings again, so this replaces the fixture's overlay as a whole,
    // and it must come before Screen() for the fetch to use the hanging path.
    auto overlay = GameSettings::BuiltIn().With(R"({"remoteConfigUrl": ")" + server.Url("/hang") + R"("})");
    GameSettings::SetCurrent(std::move(overlay).Value().settings);
    Screen();
    Frames(3);
    // Makes sure the request has reached the server; otherwise the service could be dropped before
    // there is a hanging fetch to cancel.
    ASSERT_TRUE(server.AwaitWaiting(1));
    Frames(3);
    EXPECT_EQ(loadedCount, 0) << "still waiting for the server";
    // As at exit: the service goes while its fetch hangs, without waiting for the server.
    services::ServiceLocator<services::RemoteConfigService>::Set(nullptr);
    ASSERT_TRUE(FramesUntilLoaded()) << "the stopped fetch still ends loading";
    EXPECT_TRUE(log.Contains(LogType::Log, "Fetch canceled."));
}

}
