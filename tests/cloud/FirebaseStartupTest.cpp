/*
 * Plays the start of the game frame by frame with a fake remote configuration service, a set clock
 * and a cache file in the test's data directory. On the first frame the configuration reads the
 * cache and subscribes to the backend check; the check ends on the second, which starts the fetch;
 * on the third the values are applied, the cache is written and OnLoaded is raised. That a run has
 * started is remembered outside the components, so a second run within one test needs ResetRun as
 * well as new components. The tests compare field values, whole log sequences and the exact text
 * of the cache.
 */
#include "cloud/FirebaseRemoteConfigUtils.h"
#include "cloud/FirebaseUtils.h"
#include "cloud/RemoteConfigCache.h"

#include "core/GameSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"
#include "platform/services/backend/DesktopRemoteConfigService.h"
#include "platform/services/backend/FakeRemoteConfigService.h"
#include "platform/services/crash/CrashReporter.h"
#include "platform/services/locator/ServiceLocator.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using engine::LogType;
using services::ConfigValue;
using services::FetchFailureReason;
using services::LastFetchStatus;
using Outcome = FakeRemoteConfigService::Outcome;

namespace {

// Puts both kinds of report into one list, so a single check for emptiness shows that nothing
// reached the reporter.
class RecordingCrashReporter : public services::CrashReporter {
public:
    void RecordException(const std::string& message) override { lines.push_back("exception: " + message); }
    void Log(const std::string& message) override { lines.push_back("log: " + message); }
    std::vector<std::string> lines;
};

// A configuration class of a game with more settings, of every kind a field may be.
class TunedConfig : public FirebaseRemoteConfigUtils {
    ENGINE_COMPONENT(TunedConfig)
public:
    int level = 3;
    float speed = 1.5f;
    bool flag = false;
    std::string title = "Ombrel";
    // Of a type remote values do not convert to: not in the table.
    double notListed = 2.0;

    using FirebaseRemoteConfigUtils::EndLoad;

protected:
    // The base class declares its fields first, and the cache is written in that order. The
    // entries hold the addresses of this object's members, which is how a loaded value gets into
    // the field.
    void DeclareFields(std::vector<ConfigFieldGroup>& groups) override
    {
        FirebaseRemoteConfigUtils::DeclareFields(groups);
        groups.push_back({{"level", &level}, {"speed", &speed}, {"flag", &flag}, {"title", &title}});
    }
};

// Three in the morning on 24 December 2026, which the log shows as 12/24/2026 3:00:00 AM. Changing
// it means changing the expected log lines as well.
const auto start = engine::WallClock::TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 12 / 24)) + 3h;

// The text of the cache as the example of a whole file shows it.
const std::string exampleCache =
    "{\n    \"isDontDestroy\": true,\n    \"enableRemoteSync\": true,\n    \"priority_ads\": \"UnityAds_AdMob\"\n}";

class FirebaseStartupTest : public EngineTest {
protected:
    // The progress of a run outlives the components and so the previous test; it is reset before
    // new objects are built. The two fakes are members and already exist at this point.
    FirebaseStartupTest()
    {
        FirebaseUtils::ResetRun();
        FirebaseRemoteConfigUtils::ResetRun();
        services::ServiceLocator<services::RemoteConfigService>::Set(remote);
        services::ServiceLocator<services::CrashReporter>::Set(crash);
    }
    ~FirebaseStartupTest() override
    {
        services::ServiceLocator<services::RemoteConfigService>::Set(nullptr);
        services::ServiceLocator<services::CrashReporter>::Set(nullptr);
        // UseSettings replaces the process-wide settings, so the built-in ones are put back for
        // whatever test comes next.
        GameSettings::SetCurrent(GameSettings::BuiltIn());
    }

    // A screen's start-up objects; either may be left out. The configuration is
    // set up by the given step before its Awake.
    template <class Config = FirebaseRemoteConfigUtils>
    Config* Screen(bool withFirebase, bool withConfig, const std::function<void(Config&)>& setUp = {})
    {
        // Stays null when no configuration is requested, and that null is what the caller gets.
        Config* config = nullptr;
        engine.Build([&] {
            // The fixture's pointer is replaced only when a new backend component is built;
            // otherwise it keeps its earlier value.
            if (withFirebase)
                firebase = engine::GameObject::Create("Firebase")->AddComponent<FirebaseUtils>();
            if (withConfig) {
                config = engine::GameObject::Create("RemoteConfig")->AddComponent<Config>();
                // The marker line puts the moment when loading ends into the log, so a comparison
                // of Lines() checks its order against the other messages too. This listener is
                // added before the set-up step, so it runs ahead of listeners added there.
                config->OnLoaded.AddListener([this] {
                    ++loadedCount;
                    engine::Debug::Log("<OnLoaded>");
                });
                if (setUp)
                    setUp(*config);
            }
        });
        return config;
    }

    void UseSettings(const std::string& json)
    {
        // The JSON is laid over the built-in settings, so a test names just the keys it changes.
        // The result is asserted before its value is moved out.
        auto overlay = GameSettings::BuiltIn().With(json);
        ASSERT_TRUE(overlay);
        GameSettings::SetCurrent(std::move(overlay).Value().settings);
    }

    std::string cachePath() const { return (dataDir / "RemoteConfig.json").string(); }
    std::string CacheText() const
    {
        // Binary mode keeps the bytes as they are, because the tests compare the file's exact
        // text. A missing file reads as an empty string.
        std::ifstream in(cachePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteCache(const std::string& text) const { ASSERT_TRUE(io::AtomicFile::Write(cachePath(), text)); }

    // The log lines as "type: text", for comparing whole sequences.
    std::vector<std::string> Lines() const
    {
        // Types other than Warning and Error are labelled "log".
        std::vector<std::string> lines;
        for (const auto& line : log.lines()) {
            const char* type = line.type == LogType::Warning ? "warning" : line.type == LogType::Error ? "error" : "log";
            lines.push_back(std::string(type) + ": " + line.text);
        }
        return lines;
    }

    ScopedWallClock clock{start, 0s};
    std::shared_ptr<FakeRemoteConfigService> remote = std::make_shared<FakeRemoteConfigService>();
    std::shared_ptr<RecordingCrashReporter> crash = std::make_shared<RecordingCrashReporter>();
    FirebaseUtils* firebase = nullptr;
    int loadedCount = 0;
};

// This test fixes the timetable that the frame counts in the others rely on: subscribed after
// frame one, fetching after frame two, loaded after frame three.
TEST_F(FirebaseStartupTest, TheCheckRunsOnTheFirstFrameAndLoadingEndsOnceAfterIt)
{
    remote->served = {{"priority_ads", "UnityAds"}};
    auto* config = Screen(true, true);

    Frames(1);
    EXPECT_FALSE(FirebaseUtils::IsReady() || FirebaseUtils::IsFailed()) << "the check ends on a later frame";
    EXPECT_EQ(firebase->OnInitialized.count(), 1u) << "the configuration listens before the check ends";
    EXPECT_TRUE(remote->fetches.empty());

    Frames(1);
    EXPECT_TRUE(FirebaseUtils::IsReady());
    // One fetch was made, and the duration passed with it was zero.
    ASSERT_EQ(remote->fetches, std::vector<std::chrono::seconds>{0s});
    EXPECT_EQ(loadedCount, 0);

    Frames(1);
    EXPECT_EQ(loadedCount, 1);
    EXPECT_TRUE(config->IsLoaded());
    EXPECT_EQ(config->priority_ads, "UnityAds");
    EXPECT_EQ(Lines(),
        (std::vector<std::string>{"log: Fetch completed successfully!",
            "log: Remote data loaded and ready (last fetch time 12/24/2026 3:00:00 AM).", "log: <OnLoaded>"}));

    // More frames must neither fetch again nor raise OnLoaded a second time.
    Frames(10);
    EXPECT_EQ(loadedCount, 1);
    EXPECT_EQ(remote->fetches.size(), 1u);
    EXPECT_TRUE(crash->lines.empty());
}

TEST_F(FirebaseStartupTest, TheNextScreensComponentsDoNotStartAgain)
{
    auto* config = Screen(true, true);
    Frames(3);
    ASSERT_EQ(loadedCount, 1);
    // The old components go but ResetRun is not called, so the new pair belongs to the same run.
    // It therefore neither fetches nor raises OnLoaded, and its own IsLoaded stays false although
    // the backend is ready.
    engine::Object::DestroyImmediate(config->gameObject());
    engine::Object::DestroyImmediate(firebase->gameObject());

    auto* second = Screen(true, true);
    Frames(5);
    EXPECT_EQ(remote->fetches.size(), 1u);
    EXPECT_EQ(loadedCount, 1);
    EXPECT_FALSE(second->IsLoaded()) << "the second component never started loading";
    EXPECT_TRUE(FirebaseUtils::IsReady());
}

TEST_F(FirebaseStartupTest, AConfigurationStartedAfterTheCheckEndedStillLoadsOnTheNextFrame)
{
    Screen(true, false);
    Frames(3);
    ASSERT_TRUE(FirebaseUtils::IsReady());

    // The check has already ended, so this configuration cannot depend on a later end of it. It
    // still waits for its second frame before it fetches.
    auto* config = Screen(true, true);
    Frames(1);
    EXPECT_TRUE(remote->fetches.empty());
    Frames(1);
    EXPECT_EQ(remote->fetches.size(), 1u);
    Frames(3);
    EXPECT_EQ(loadedCount, 1);
    EXPECT_TRUE(config->IsLoaded());
}

TEST_F(FirebaseStartupTest, AConfigurationWithoutABackendComponentWaitsForOne)
{
    // With no backend component in the scene nothing can start the fetch, and the waiting must not
    // fill the log with warnings.
    Screen(false, true);
    Frames(3);
    EXPECT_TRUE(remote->fetches.empty());
    EXPECT_EQ(loadedCount, 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0) << "no lookup that warns while waiting";

    // The backend arrives in a later build; the configuration that has been waiting finds it and
    // loads once.
    Screen(true, false);
    Frames(4);
    EXPECT_EQ(remote->fetches.size(), 1u);
    EXPECT_EQ(loadedCount, 1);
}

TEST_F(FirebaseStartupTest, TheBackendGoingWithItsScreenBeforeTheCheckEndsDoesNotLoseTheLoad)
{
    Screen(true, true);
    Frames(1);
    // After one frame the check is under way but has not ended. It still finishes without its
    // component, and the configuration still hears of it.
    engine::Object::DestroyImmediate(firebase->gameObject());
    Frames(4);
    EXPECT_TRUE(FirebaseUtils::IsReady());
    EXPECT_EQ(remote->fetches.size(), 1u);
    EXPECT_EQ(loadedCount, 1);
}

// A bad address turns off its own service only: the check still succeeds, nothing
// reaches the crash reporter, and remote configuration is fetched (with no address
// when its own is the bad one).
class FirebaseStartupBadAddressTest : public FirebaseStartupTest, public testing::WithParamInterface<const char*> {};

TEST_P(FirebaseStartupBadAddressTest, IsNamedOnceAndTurnsOffOnlyItsService)
{
    const std::string key = GetParam();
    // The ftp scheme is what gets the address refused. The key under test is the one setting that
    // differs from the built-in ones.
    UseSettings("{\"" + key + "\": \"ftp://example.com/x\"}");
    WriteCache(exampleCache);
    std::vector<bool> told;
    auto* config = Screen(true, true);
    // Added before any frame has run, so the end of the check cannot be missed; exactly one call
    // with true is expected.
    firebase->OnInitialized.AddListener([&](bool success) { told.push_back(success); });
    Frames(4);
    EXPECT_TRUE(FirebaseUtils::IsReady());
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error,
        "[Backend] The setting " + key +
            " is refused (only http and https URLs are allowed, not ftp): that service is off."));
    EXPECT_TRUE(crash->lines.empty());
    ASSERT_EQ(remote->fetches.size(), 1u);
    if (key == "remoteConfigUrl") {
        EXPECT_EQ(remote->configured.back().url, "");
    }
    EXPECT_EQ(loadedCount, 1);
    // The fake serves no values here, so the field still has what the cache gave it.
    EXPECT_EQ(config->priority_ads, "UnityAds_AdMob");
}

INSTANTIATE_TEST_SUITE_P(EachServiceAddress, FirebaseStartupBadAddressTest,
    testing::Values("remoteConfigUrl", "databaseUrl", "storageUrl", "analyticsUrl"));

TEST_F(FirebaseStartupTest, SyncDisabledEndsLoadingAtOnceThenWarnsAndLeavesTheCacheAlone)
{
    WriteCache(exampleCache);
    // The switch is turned off before Awake. The cache holds true for it and another value for
    // priority_ads, so reading the file would show in the checks below.
    auto* config = Screen<FirebaseRemoteConfigUtils>(true, true, [](auto& c) { c.enableRemoteSync = false; });
    Frames(1);
    EXPECT_EQ(loadedCount, 1);
    // OnLoaded comes before the warning, and both fall within the first frame.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"log: <OnLoaded>", "warning: RemoteConfig sync is disabled!"}));
    Frames(5);
    EXPECT_EQ(loadedCount, 1);
    EXPECT_TRUE(remote->fetches.empty());
    EXPECT_EQ(config->priority_ads, "AdMob_UnityAds") << "the cache is not read";
    EXPECT_EQ(CacheText(), exampleCache) << "nor written";
}

TEST_F(FirebaseStartupTest, AFetchRewritesTheCacheAndTheNextRunSeesItBeforeTheCheckEnds)
{
    remote->served = {{"priority_ads", "UnityAds"}};
    Screen(true, true);
    Frames(3);
    ASSERT_EQ(loadedCount, 1);
    EXPECT_EQ(CacheText(),
        "{\n    \"isDontDestroy\": false,\n    \"enableRemoteSync\": true,\n    \"priority_ads\": \"UnityAds\"\n}");

    // The next run: nothing is fetched this time.
    for (auto* object : {firebase->gameObject(), FirebaseRemoteConfigUtils::instance()->gameObject()})
        engine::Object::DestroyImmediate(object);
    // Together with the destroyed components, this stands for a restart of the game: the progress
    // is forgotten while the cache file stays on disk.
    FirebaseUtils::ResetRun();
    FirebaseRemoteConfigUtils::ResetRun();
    // The second fetch is kept from finishing, so UnityAds can have come from the file alone.
    remote->outcome = Outcome::Hold;
    auto* next = Screen(true, true);
    Frames(1);
    EXPECT_FALSE(FirebaseUtils::IsReady());
    EXPECT_EQ(next->priority_ads, "UnityAds");
}

TEST_F(FirebaseStartupTest, TheCacheIsWrittenInDeclarationOrderWithFourSpaces)
{
    remote->served = {{"priority_ads", "UnityAds_AdMob"}};
    // The server does not send isDontDestroy, yet the file must hold true for it: the cache is
    // written from the fields, not from the server's answer.
    Screen<FirebaseRemoteConfigUtils>(true, true, [](auto& c) { c.isDontDestroy = true; });
    Frames(3);
    ASSERT_EQ(loadedCount, 1);
    EXPECT_EQ(CacheText(), exampleCache);
}

TEST_F(FirebaseStartupTest, RemoteValuesConvertByTheFieldsTypeAndBadOnesWarn)
{
    // A boolean is read from an integer, so "true" is refused. 99999999999 is above 2147483647,
    // and 1e300 is above the largest float, about 3.4e38. The keys nobody and notListed match no
    // entry of the field table and are passed over without a warning.
    remote->served = {{"flag", "true"}, {"level", "99999999999"}, {"speed", "1e300"}, {"title", "Ombrel 2"},
        {"nobody", "x"}, {"notListed", "5"}, {"enableRemoteSync", "0"}, {"priority_ads", "UnityAds"}};
    auto* config = Screen<TunedConfig>(true, true);
    Frames(3);
    ASSERT_EQ(loadedCount, 1);
    EXPECT_FALSE(config->flag);
    EXPECT_EQ(config->level, 3);
    EXPECT_EQ(config->speed, 1.5f);
    EXPECT_EQ(config->title, "Ombrel 2");
    EXPECT_EQ(config->notListed, 2.0);
    // This value arrives with the fetch, after syncing was found enabled, so it does not stop the
    // load in progress; the cache keeps it as false.
    EXPECT_FALSE(config->enableRemoteSync) << "0 is false";
    EXPECT_EQ(config->priority_ads, "UnityAds");
    const std::vector<std::string> warnings = {
        "The remote value of flag is not an integer: \"true\"",
        "The remote value of level is out of range for a 32-bit integer.",
        "The remote value of speed is out of range for a 32-bit float.",
    };
    // The warnings come in the order in which the server listed the values, flag first, and not in
    // the order of the field table.
    std::vector<std::string> seen;
    for (const auto& line : log.lines())
        if (line.type == LogType::Warning)
            seen.push_back(line.text);
    EXPECT_EQ(seen, warnings);
    // Refused values leave no trace in the file: level, speed and flag are saved with the values
    // their fields kept.
    EXPECT_EQ(CacheText(),
        "{\n    \"isDontDestroy\": false,\n    \"enableRemoteSync\": false,\n    \"priority_ads\": \"UnityAds\",\n"
        "    \"level\": 3,\n    \"speed\": 1.5,\n    \"flag\": false,\n    \"title\": \"Ombrel 2\"\n}");
}

TEST_F(FirebaseStartupTest, GoodRemoteValuesOfEveryKindApply)
{
    // An empty text is a valid string and replaces the built-in title. 0.25 has an exact binary
    // form, so it can be compared directly.
    const struct {
        std::string key;
        std::string text;
    } values[] = {{"flag", "1"}, {"level", "-7"}, {"speed", "0.25"}, {"title", ""}};
    for (const auto& v : values)
        remote->served.emplace_back(v.key, v.text);
    auto* config = Screen<TunedConfig>(true, true);
    Frames(3);
    EXPECT_TRUE(config->flag);
    EXPECT_EQ(config->level, -7);
    EXPECT_EQ(config->speed, 0.25f);
    EXPECT_EQ(config->title, "");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(FirebaseStartupTest, AllFieldsPutEnableRemoteSyncFirstThenTheMostDerivedClass)
{
    // No frame is run: the table can be read as soon as the component is built.
    auto* tuned = Screen<TunedConfig>(false, true);
    std::vector<std::string> names;
    for (const auto& field : tuned->GetAllFields())
        names.push_back(field.name);
    // The derived group comes before the inherited fields, the reverse of the order in the cache
    // file, and enableRemoteSync is pulled to the front. Within the derived group the declared
    // order stays.
    EXPECT_EQ(names,
        (std::vector<std::string>{"enableRemoteSync", "level", "speed", "flag", "title", "priority_ads", "isDontDestroy"}));
}

TEST_F(FirebaseStartupTest, FetchOutcomesLogTheirMessagesAndStillEndLoading)
{
    struct Case {
        const char* name;
        Outcome outcome;
        services::ConfigInfo info;
        std::vector<std::string> lines;
    };
    // The end of throttling is set for every reason, but only the throttled case prints it: 3:00
    // plus two hours gives 5:00:00 AM.
    const auto failure = [](FetchFailureReason reason) {
        services::ConfigInfo info;
        info.lastFetchStatus = LastFetchStatus::Failure;
        info.lastFetchFailureReason = reason;
        info.throttledEndTime = start + 2h;
        return info;
    };
    services::ConfigInfo pending;
    pending.lastFetchStatus = LastFetchStatus::Pending;
    // A status of success left over from an earlier fetch. It must not make the values apply when
    // the present fetch was cancelled or failed.
    services::ConfigInfo staleSuccess;
    staleSuccess.lastFetchStatus = LastFetchStatus::Success;
    const std::string fault = "Remote configuration fetch failed: connection refused";
    // Values are applied only if the fetch finishes and the reported status is a success; each
    // case here breaks one of the two. A fault adds a warning with its message, and a status of
    // failure adds a line with the reason, as the first two cases show. A cancelled fetch logs
    // nothing beyond its cancellation.
    const Case cases[] = {
        {"error", Outcome::Fault, failure(FetchFailureReason::Error),
            {"log: Fetch encountered an error.", "warning: " + fault, "log: Fetch failed for unknown reason",
                "log: <OnLoaded>"}},
        {"throttled", Outcome::Fault, failure(FetchFailureReason::Throttled),
            {"log: Fetch encountered an error.", "warning: " + fault, "log: Fetch throttled until 12/24/2026 5:00:00 AM",
                "log: <OnLoaded>"}},
        {"invalid", Outcome::Cancel, failure(FetchFailureReason::Invalid), {"log: Fetch canceled.", "log: <OnLoaded>"}},
        {"pending", Outcome::Succeed, pending,
            {"log: Fetch completed successfully!", "log: Latest Fetch call still pending.", "log: <OnLoaded>"}},
        {"cancelled with a stale success", Outcome::Cancel, staleSuccess, {"log: Fetch canceled.", "log: <OnLoaded>"}},
        {"faulted with a stale success", Outcome::Fault, staleSuccess,
            {"log: Fetch encountered an error.", "warning: " + fault, "log: <OnLoaded>"}},
    };
    for (const Case& c : cases) {
        // Each case is a run of its own, so progress, components and cache file are cleared. A
        // cache left behind would change priority_ads before the fetch and spoil the check for the
        // built-in value.
        FirebaseUtils::ResetRun();
        FirebaseRemoteConfigUtils::ResetRun();
        if (firebase)
            engine::Object::DestroyImmediate(firebase->gameObject());
        if (FirebaseRemoteConfigUtils::instanceExists())
            engine::Object::DestroyImmediate(FirebaseRemoteConfigUtils::instance()->gameObject());
        std::filesystem::remove(cachePath());
        *remote = FakeRemoteConfigService{};
        // The fake was reset in place above, so the object registered in the locator is still this
        // one.
        remote->outcome = c.outcome;
        remote->keepInfo = true;
        remote->info = c.info;
        // A value is on offer in each case; that priority_ads keeps its built-in text shows that
        // it was not applied.
        remote->served = {{"priority_ads", "UnityAds"}};
        loadedCount = 0;
        auto* config = Screen(true, true);
        // Lines from building the screen are dropped, so the comparison covers the four frames.
        log.Clear();
        Frames(4);
        EXPECT_EQ(Lines(), c.lines) << c.name;
        EXPECT_EQ(loadedCount, 1) << c.name;
        EXPECT_EQ(remote->activations, 0) << c.name;
        EXPECT_EQ(config->priority_ads, "AdMob_UnityAds") << c.name;
        EXPECT_FALSE(std::filesystem::exists(cachePath())) << c.name;
    }
}

TEST_F(FirebaseStartupTest, ACacheThatIsNotAJsonObjectIsMovedAsideAndLoadingEnds)
{
    // In turn: an object that breaks off, an array at the top level, a byte that is not valid
    // UTF-8, and opening brackets up to exactly the size cap. The last is not too long to be read,
    // so it is the parser that has to turn it down.
    const std::string cases[] = {
        "{\"priority_ads\": \"Unity",
        "[{\"priority_ads\": \"UnityAds\"}]",
        "{\"priority_ads\": \"Unity\xff\"}",
        // Deep nesting costs no stack.
        std::string(io::DataFile::cacheCap, '['),
    };
    for (const std::string& text : cases) {
        FirebaseRemoteConfigUtils::ResetRun();
        if (FirebaseRemoteConfigUtils::instanceExists())
            engine::Object::DestroyImmediate(FirebaseRemoteConfigUtils::instance()->gameObject());
        // Files set aside in the previous case would be counted again below.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(entry.path());
        log.Clear();
        WriteCache(text);
        // The fetch fails, so no remote value can hide what the bad cache did to the fields.
        remote->outcome = Outcome::Fault;
        auto* config = Screen(true, true);
        Frames(1);
        // The text is shortened for the failure message because the last case is as long as the
        // cap.
        ASSERT_EQ(log.Count(LogType::Warning), 1) << text.substr(0, 40);
        const std::string warning = log.lines().at(0).text;
        // A search backwards from position 0 can match only at the start, so a result of 0 means
        // that the text has this prefix. The rest, the name of the moved file, varies.
        EXPECT_EQ(warning.rfind("[RemoteConfig] RemoteConfig.json is not a JSON object; moved it to ", 0), 0u) << warning;
        EXPECT_FALSE(std::filesystem::exists(cachePath()));
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            aside += entry.path().filename().string().rfind("RemoteConfig.json.corrupt-", 0) == 0;
        EXPECT_EQ(aside, 1);
        Frames(3);
        EXPECT_EQ(config->priority_ads, "AdMob_UnityAds");
    }
}

TEST_F(FirebaseStartupTest, CacheKeysOfTheWrongTypeKeepTheirFieldAndOthersApply)
{
    // A whole number is accepted for the float speed, while 2.5 is refused for the integer level.
    // The key unknown belongs to no field and gives no warning.
    WriteCache(R"({"priority_ads": 5, "level": 2.5, "speed": 4, "flag": true, "unknown": [1], "title": "T"})");
    // With the fetch held back, the fields show the cache's values or their own.
    remote->outcome = Outcome::Hold;
    auto* config = Screen<TunedConfig>(true, true);
    Frames(1);
    EXPECT_EQ(Lines(),
        (std::vector<std::string>{
            "warning: [RemoteConfig] RemoteConfig.json: the value of priority_ads is not a string; the "
            "field keeps its value.",
            "warning: [RemoteConfig] RemoteConfig.json: the value of level is not a 32-bit integer; "
            "the field keeps its value."}));
    EXPECT_EQ(config->priority_ads, "AdMob_UnityAds");
    EXPECT_EQ(config->level, 3);
    EXPECT_EQ(config->speed, 4.0f);
    EXPECT_TRUE(config->flag);
    EXPECT_EQ(config->title, "T");
}

// Whatever is at the cache's name, it is never followed, waited on or read past the
// cap: it is moved aside with one warning, the built-in values apply, and the next
// fetch writes a fresh file.
TEST_F(FirebaseStartupTest, OddThingsInPlaceOfTheCacheAreKeptAsideAndTheFetchWritesAFreshOne)
{
    const std::string goodCache = R"({"priority_ads": "UnityAds_AdMob"})";
    // Placed beside the data directory, because the clean-up between cases empties that directory.
    // Its name is part of the file name to keep the two together.
    const std::filesystem::path outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside.json");
    // The contents of the link, the oversized file and the unreadable file are valid, so reading
    // them by mistake would set priority_ads to UnityAds_AdMob. The oversized file is good JSON
    // followed by as many spaces as the cap allows, which leaves its length as the sole reason to
    // refuse it. Opening a FIFO without a writer would normally block, so there a mistake would
    // hang the test.
    const struct {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
    } cases[] = {
        {"directory", [](const std::string& path) { std::filesystem::create_directories(path + "/inner"); },
            "is a directory, not a file"},
        {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is a FIFO, not a file"},
        {"link",
            [&](const std::string& path) {
                std::ofstream(outside) << goodCache;
                std::filesystem::create_symlink(outside, path);
            },
            "is a link, which is not followed"},
        {"oversized",
            [&](const std::string& path) { std::ofstream(path) << goodCache << std::string(io::DataFile::cacheCap, ' '); },
            "bytes, more than the 2097152 allowed"},
        {"mode 000",
            [&](const std::string& path) {
                // The file is written first, since its permissions are then taken away.
                std::ofstream(path) << goodCache;
                std::filesystem::permissions(path, std::filesystem::perms::none);
            },
            "Permission denied"},
    };
    for (const auto& c : cases) {
        if (std::string(c.name) == "mode 000" && ::geteuid() == 0)
            continue; // root reads it all the same
        FirebaseUtils::ResetRun();
        FirebaseRemoteConfigUtils::ResetRun();
        if (firebase)
            engine::Object::DestroyImmediate(firebase->gameObject());
        if (FirebaseRemoteConfigUtils::instanceExists())
            engine::Object::DestroyImmediate(FirebaseRemoteConfigUtils::instance()->gameObject());
        // For a symbolic link remove_all deletes the link itself, so the outside file survives the
        // clean-up.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(entry.path());
        remote->served = {{"priority_ads", "UnityAds"}};
        loadedCount = 0;
        log.Clear();
        c.make(cachePath());

        auto* config = Screen(true, true);
        // One frame is enough for the cache to be read but not for the fetch, so the built-in
        // value is still visible below.
        Frames(1);
        ASSERT_EQ(Lines().size(), 1u) << c.name;
        const std::string warning = Lines().at(0);
        EXPECT_EQ(warning.rfind("warning: [RemoteConfig] Cannot read RemoteConfig.json: ", 0), 0u) << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
        EXPECT_NE(warning.find("; moved it to " + cachePath() + ".corrupt-"), std::string::npos) << warning;
        // The closing sentence, with its leading full stop and space, is 20 characters long.
        EXPECT_EQ(warning.substr(warning.size() - 20), ". The defaults stay.") << warning;
        EXPECT_EQ(config->priority_ads, "AdMob_UnityAds") << c.name;
        // symlink_status looks at the name itself, whereas a plain exists would follow a link and
        // report on its target.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(cachePath()))) << c.name;

        // The check ends and the fetch completes within these frames. The name is free by now, so
        // a regular file can be written there.
        Frames(3);
        EXPECT_EQ(loadedCount, 1) << c.name;
        EXPECT_EQ(config->priority_ads, "UnityAds") << c.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(cachePath()))) << c.name;
        EXPECT_NE(CacheText().find("\"priority_ads\": \"UnityAds\""), std::string::npos) << c.name;
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            aside += entry.path().filename().string().rfind("RemoteConfig.json.corrupt-", 0) == 0;
        EXPECT_EQ(aside, 1) << c.name;
    }
    // Neither reading, moving the link aside nor writing the new cache may have changed the
    // target.
    std::ifstream kept(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), goodCache) << "the link's target is left alone";
    // It lies outside the data directory, so it is removed by hand.
    std::filesystem::remove(outside);
}

TEST_F(FirebaseStartupTest, ACacheThatCannotBeWrittenIsLoggedAndTheFetchedValuesStay)
{
    remote->served = {{"priority_ads", "UnityAds"}};
    auto* config = Screen(true, true);
    // The cache is read on this frame, while nothing is there yet; the obstacle made next
    // therefore affects the write alone.
    Frames(1);
    // After the read: a folder in the way of the replacement.
    std::filesystem::create_directories(cachePath() + "/inner");
    Frames(3);
    ASSERT_EQ(log.Count(LogType::Error), 1);
    // Entry 0 is the message that the fetch completed, so the error about the file comes right
    // after it. Loading goes on: the field has the fetched value and OnLoaded is raised once.
    EXPECT_EQ(Lines().at(1).rfind("error: [RemoteConfig] Cannot write RemoteConfig.json: ", 0), 0u) << Lines().at(1);
    EXPECT_EQ(config->priority_ads, "UnityAds");
    EXPECT_EQ(loadedCount, 1);
    EXPECT_TRUE(std::filesystem::is_directory(cachePath()));
}

// The cache is read by the rules the server's answer is: keys no field reads are
// ignored whatever they hold, a bad value keeps its field with one warning naming it.
TEST_F(FirebaseStartupTest, CacheValuesAreTakenKeyByKeyAsRemoteOnesAre)
{
    // The values of level and speed are numbers too large for their types: 3000000000 is above
    // 2147483647, and 1e39 is above about 3.4e38. The title has 4097 bytes, one over the limit.
    // Keys without a field hold nested data, a null, a huge number and 100000 nested arrays, none
    // of which may spoil the keys around them.
    WriteCache(R"({"nested": {"a": [1, {"b": null}]}, "huge": 99999999999999999999999, "list": [1, 2],)"
               R"( "nothing": null, "priority_ads": "UnityAds", "level": 3000000000, "speed": 1e39, "title": ")" +
        std::string(ConfigValue::maxTextBytes + 1, 't') + R"(", "flag": true, "isDontDestroy": {"on": true},)" +
        R"( "deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    remote->outcome = Outcome::Hold;
    auto* config = Screen<TunedConfig>(true, true);
    Frames(1);
    const std::string prefix = "warning: [RemoteConfig] RemoteConfig.json: the value of ";
    // The warnings follow the order of the field table and not that of the file, where
    // isDontDestroy stands after title.
    EXPECT_EQ(Lines(),
        (std::vector<std::string>{
            prefix + "isDontDestroy is not a boolean; the field keeps its value.",
            prefix + "level is not a 32-bit integer; the field keeps its value.",
            prefix + "speed is not a 32-bit float; the field keeps its value.",
            prefix + "title is longer than 4096 bytes; the field keeps its value.",
        }));
    EXPECT_EQ(config->priority_ads, "UnityAds");
    EXPECT_EQ(config->level, 3);
    EXPECT_EQ(config->speed, 1.5f);
    EXPECT_EQ(config->title, "Ombrel");
    EXPECT_TRUE(config->flag);
}

// A value past the cap reaches neither a field nor the cache nor a log line.
TEST_F(FirebaseStartupTest, AnOverlongRemoteTextKeepsItsFieldAndStaysOutOfTheCacheAndTheLog)
{
    // 921600 bytes, far beyond the limit of 4096, next to a normal value that must still be
    // applied.
    remote->served = {{"title", std::string(900 * 1024, 'x')}, {"priority_ads", "UnityAds"}};
    auto* config = Screen<TunedConfig>(true, true);
    Frames(3);
    ASSERT_EQ(loadedCount, 1);
    EXPECT_EQ(config->title, "Ombrel");
    EXPECT_EQ(config->priority_ads, "UnityAds");
    ASSERT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "The remote value of title is longer than 4096 bytes."));
    // No line comes near the length of the text, so it was not quoted in the log.
    for (const auto& line : log.lines())
        EXPECT_LT(line.text.size(), 600u);
    // The file is still written, with the title its field kept.
    EXPECT_EQ(CacheText(),
        "{\n    \"isDontDestroy\": false,\n    \"enableRemoteSync\": true,\n    \"priority_ads\": \"UnityAds\",\n"
        "    \"level\": 3,\n    \"speed\": 1.5,\n    \"flag\": false,\n    \"title\": \"Ombrel\"\n}");
}

// Server text in a warning can neither forge a line nor drive a terminal.
TEST_F(FirebaseStartupTest, ServerTextInWarningsIsEscaped)
{
    // The text holds a real line break and an escape character. The expected warning spells them
    // out as visible characters, so it stays on one line.
    remote->served = {{"level", "1\n[error] forged\x1b[2J"}};
    auto* config = Screen<TunedConfig>(true, true);
    Frames(3);
    ASSERT_EQ(loadedCount, 1);
    EXPECT_EQ(config->level, 3);
    EXPECT_TRUE(
        log.Contains(LogType::Warning, "The remote value of level is not an integer: \"1\\n[error] forged\\x1b[2J\""));

    // The second half needs a new run, because the escaping is now checked on the message of a
    // failed fetch instead of a value.
    FirebaseUtils::ResetRun();
    FirebaseRemoteConfigUtils::ResetRun();
    engine::Object::DestroyImmediate(firebase->gameObject());
    engine::Object::DestroyImmediate(config->gameObject());
    remote->outcome = Outcome::Fault;
    remote->faultMessage = "Remote configuration fetch failed: \x1b[31m\r[error] forged";
    log.Clear();
    Screen(true, true);
    Frames(3);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Remote configuration fetch failed: \\x1b[31m\\r[error] forged"));
    // The forged "[error]" is part of a warning's text and did not become an error of its own.
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(FirebaseStartupTest, AFetchEndingAfterItsComponentWentChangesNothing)
{
    remote->outcome = Outcome::Hold;
    auto* config = Screen(true, true);
    Frames(2);
    // The fetch has started and waits for the test to complete it.
    ASSERT_TRUE(remote->held);
    // The order matters: the component goes first and the result comes after it, so the code that
    // continues the load finds its component gone.
    engine::Object::DestroyImmediate(config->gameObject());
    remote->held->TrySetResult();
    Frames(3);
    EXPECT_EQ(loadedCount, 0);
    EXPECT_FALSE(std::filesystem::exists(cachePath()));
}

TEST_F(FirebaseStartupTest, LateHandlersAreNotCalledAndResetRaisesAgain)
{
    auto* config = Screen<TunedConfig>(true, true);
    Frames(3);
    ASSERT_EQ(loadedCount, 1);
    int late = 0;
    // OnLoaded was raised before this listener was added and is not repeated for it.
    config->OnLoaded.AddListener([&] { ++late; });
    Frames(3);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(config->IsLoaded());
    // Reset clears the loaded state but keeps the listeners. The next EndLoad therefore calls both
    // the late one and the fixture's, which takes loadedCount to 2.
    config->Reset();
    EXPECT_FALSE(config->IsLoaded());
    config->EndLoad(false);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(loadedCount, 2);
}

// The shipped settings have no address: nothing is fetched, no error or warning is
// logged, and loading ends on the cached or built-in values.
TEST_F(FirebaseStartupTest, AnEmptyRemoteConfigAddressFetchesNothingAndLoadingEnds)
{
    // Replaces the fake before the components are built. Without an address this service's fetch
    // ends as cancelled, which gives the same log as a cancelled fetch of the fake.
    services::ServiceLocator<services::RemoteConfigService>::Set(std::make_shared<services::DesktopRemoteConfigService>());
    Screen(true, true);
    Frames(4);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"log: Fetch canceled.", "log: <OnLoaded>"}));
    EXPECT_EQ(loadedCount, 1);
}

// Each listener's failure is logged as an error and ends only its own call: the
// later listeners run, and loading ends once.
TEST_F(FirebaseStartupTest, AFailingLoadedListenerKeepsNoOtherFromItsCall)
{
    int after = 0;
    // The second listener throws an int, which carries no message, so a general text is logged for
    // it. The third shows that the calls went on after both failures.
    auto* config = Screen<FirebaseRemoteConfigUtils>(true, true, [&](auto& c) {
        c.OnLoaded.AddListener([] { throw std::runtime_error("the first listener failed"); });
        c.OnLoaded.AddListener([] { throw 7; });
        c.OnLoaded.AddListener([&] { ++after; });
    });
    Frames(3);
    EXPECT_EQ(loadedCount, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(config->IsLoaded());
    // The marker comes before the two errors because the fixture's listener was added ahead of
    // these three.
    EXPECT_EQ(Lines(),
        (std::vector<std::string>{"log: Fetch completed successfully!",
            "log: Remote data loaded and ready (last fetch time 12/24/2026 3:00:00 AM).", "log: <OnLoaded>",
            "error: the first listener failed", "error: Unknown exception in an event listener"}));
    Frames(3);
    EXPECT_EQ(after, 1) << "raised once";
}

TEST_F(FirebaseStartupTest, AFailingBackendSubscriberKeepsTheConfigurationLoading)
{
    Screen(true, true);
    // Added before the configuration's own listener, which comes on its first frame.
    firebase->OnInitialized.AddListener([](bool) { throw std::runtime_error("a subscriber failed"); });
    Frames(4);
    // The error of the earlier subscriber is logged, and the configuration's listener behind it is
    // still called, as the single fetch shows.
    EXPECT_TRUE(log.Contains(LogType::Error, "a subscriber failed"));
    EXPECT_EQ(remote->fetches.size(), 1u);
    EXPECT_EQ(loadedCount, 1);
}

}
