/*
 * Checks how the mediation takes its network order from the remote configuration. It works in two
 * steps: the mediation listens to InstanceSet, which tells when a configuration becomes the single
 * instance, and then adds a listener to that configuration's OnLoaded. When OnLoaded fires,
 * priority_ads is parsed and stored, or logged and the old order kept. The order of creation
 * therefore matters, and most tests build the mediation first. InstanceSet outlives a single test,
 * so listeners are counted against a starting value.
 */
#include "ads/AdsFixture.h"

#include "cloud/FirebaseRemoteConfigUtils.h"
#include "platform/engine/objects/Object.h"

#include <optional>
#include <stdexcept>

using Priority = AdsMediation::Priority;

namespace {

class AdsRemoteConfigTest : public AdsTest {
protected:
    AdsRemoteConfigTest() { FirebaseRemoteConfigUtils::ResetRun(); }

    static std::size_t ConfigSetListeners() { return Singleton<FirebaseRemoteConfigUtils>::InstanceSet.count(); }

    // Runs no frame, so a test can set priority_ads and invoke OnLoaded itself before the
    // configuration has been stepped.
    FirebaseRemoteConfigUtils* AddConfig()
    {
        FirebaseRemoteConfigUtils* made = nullptr;
        engine.Build([&] { made = engine::GameObject::Create("RemoteConfig")->AddComponent<FirebaseRemoteConfigUtils>(); });
        return made;
    }

    // Read while the fixture is made, before any mediation exists. Tests compare with this count
    // and not with 0, since the event is shared by the whole program.
    const std::size_t listenersBefore = ConfigSetListeners();
};

TEST_F(AdsRemoteConfigTest, AnOrderWrittenInLowerCaseIsTakenWhenTheConfigurationHasLoaded)
{
    Screen(Priority::AdMob);
    FirebaseRemoteConfigUtils* config = nullptr;
    // The fields are set inside Build, so they are in place before the first frame, in which
    // loading ends.
    engine.Build([&] {
        config = engine::GameObject::Create("RemoteConfig")->AddComponent<FirebaseRemoteConfigUtils>();
        config->enableRemoteSync = false;
        config->priority_ads = "unityads_admob";
    });
    EXPECT_EQ(mediation->priority, Priority::AdMob) << "not before loading ends";

    Wait(1.0 / 60);
    EXPECT_EQ(mediation->priority, Priority::UnityAds_AdMob);
    EXPECT_FALSE(mediation->HasInterstitialAdMob());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << "only the configuration's own warning";
}

// A text from the configuration and the order it stands for, or nothing if it must be refused.
struct ParseCase {
    const char* text;
    std::optional<Priority> parsed;
};

class AdsPriorityParseTest : public AdsRemoteConfigTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(AdsPriorityParseTest, OnlyTheFourOrdersAreTaken)
{
    const ParseCase& c = GetParam();
    // The parser is checked on its own first. Through the event alone, a text accepted as UnityAds
    // would look the same as a refused one, because the mediation below starts with that order.
    EXPECT_EQ(AdsMediation::ParsePriority(c.text), c.parsed);

    Screen(Priority::UnityAds);
    FirebaseRemoteConfigUtils* config = AddConfig();
    config->priority_ads = c.text;
    // Drops the lines of the setup, so the log holds only what OnLoaded causes: nothing for a
    // valid text, exactly one line for a refused one.
    log.Clear();
    config->OnLoaded.Invoke();

    EXPECT_EQ(mediation->priority, c.parsed.value_or(Priority::UnityAds));
    if (c.parsed)
        EXPECT_TRUE(log.lines().empty());
    else
        EXPECT_EQ(Lines(), std::vector<std::string>{"[ShowInterstitial] cannot parse priorityAds: " + std::string(c.text)});

    // Whatever was stored, a request answers without throwing.
    Wait(30);
    EXPECT_NO_THROW(mediation->ShowInterstitial(false, 0));
}

// Names match in any letter case and with white space around them. Plain digits count as the
// order's number, leading zeros allowed: "03" is 3, AdMob_UnityAds. Refused are 4, which is past
// the last order, signs, decimals, a number too large for 64 bits, lists, partial names and blank
// text.
INSTANTIATE_TEST_SUITE_P(Table, AdsPriorityParseTest,
    ::testing::Values(ParseCase{"AdMob", Priority::AdMob}, ParseCase{"UNITYADS", Priority::UnityAds},
        ParseCase{"unityads_admob", Priority::UnityAds_AdMob}, ParseCase{"AdMob_UnityAds", Priority::AdMob_UnityAds},
        ParseCase{"admob_UNITYads", Priority::AdMob_UnityAds}, ParseCase{" AdMob\t", Priority::AdMob},
        ParseCase{"0", Priority::AdMob}, ParseCase{"2", Priority::UnityAds_AdMob},
        ParseCase{"03", Priority::AdMob_UnityAds}, ParseCase{"4", std::nullopt}, ParseCase{"-1", std::nullopt},
        ParseCase{"+1", std::nullopt}, ParseCase{"99999999999999999999", std::nullopt}, ParseCase{"1.0", std::nullopt},
        ParseCase{"AdMob,UnityAds", std::nullopt}, ParseCase{"Unity Ads", std::nullopt}, ParseCase{"AdMob_", std::nullopt},
        ParseCase{"", std::nullopt}, ParseCase{"  ", std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The order comes from the server: its text can neither forge a line nor drive a terminal.
TEST_F(AdsRemoteConfigTest, AnOrderThatCannotBeParsedIsLoggedEscaped)
{
    Screen(Priority::UnityAds);
    FirebaseRemoteConfigUtils* config = AddConfig();
    // Holds a real line break and a real escape byte; the hex escape ends at the bracket, which is
    // no hex digit.
    config->priority_ads = "AdMob\n[error] forged\x1b[2J";
    log.Clear();
    config->OnLoaded.Invoke();
    EXPECT_EQ(mediation->priority, Priority::UnityAds);
    // The doubled backslashes stand for single ones in the log: the line break and the escape byte
    // come out as visible text, and the whole message stays one line.
    EXPECT_EQ(Lines(),
        std::vector<std::string>{"[ShowInterstitial] cannot parse priorityAds: AdMob\\n[error] forged\\x1b[2J"});
}

// A listener that fails before the mediation's own keeps it from nothing.
TEST_F(AdsRemoteConfigTest, AFailingListenerBeforeTheMediationsStillLetsItTakeTheOrder)
{
    // Heard before the mediation hears of the configuration, so its failing
    // listener is called first.
    const int early = Singleton<FirebaseRemoteConfigUtils>::InstanceSet.AddListener([] {
        // The configuration is already reachable through instance() when InstanceSet fires, so the
        // listener can attach to it here.
        FirebaseRemoteConfigUtils::instance()->OnLoaded.AddListener(
            [] { throw std::runtime_error("an early listener failed"); });
    });
    // Built after the early listener was added, so the mediation hears of the configuration second
    // and its OnLoaded listener is also second.
    Screen(Priority::AdMob);
    engine.Build([&] {
        auto* config = engine::GameObject::Create("RemoteConfig")->AddComponent<FirebaseRemoteConfigUtils>();
        config->enableRemoteSync = false;
        config->priority_ads = "UnityAds";
    });
    // It has done its work by now. Left in place, it would add the failing listener to
    // configurations of later tests.
    Singleton<FirebaseRemoteConfigUtils>::InstanceSet.RemoveListener(early);
    Wait(1.0 / 60);
    // The exception ends up as an error in the log, and the listener after it is still called.
    EXPECT_EQ(mediation->priority, Priority::UnityAds);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "an early listener failed"));
}

TEST_F(AdsRemoteConfigTest, OnlyTheRegisteredMediationListensAndItStopsWhenDestroyed)
{
    Screen(Priority::AdMob);
    AdsMediation* duplicate = nullptr;
    // A second mediation does not replace the first: it is marked for destruction at once but
    // exists until the next frame.
    engine.Build([&] { duplicate = engine::GameObject::Create("AdsMediation")->AddComponent<AdsMediation>(); });
    EXPECT_TRUE(duplicate->gameObject()->destroyRequested());
    // One more than at the start, although two mediations exist at this moment.
    EXPECT_EQ(ConfigSetListeners(), listenersBefore + 1);

    FirebaseRemoteConfigUtils* config = AddConfig();
    EXPECT_EQ(config->OnLoaded.count(), 1u);
    Wait(1.0 / 60);
    EXPECT_EQ(ConfigSetListeners(), listenersBefore + 1) << "the duplicate is gone and never listened";
    EXPECT_EQ(AdsMediation::instance(), mediation);

    config->priority_ads = "UnityAds";
    config->OnLoaded.Invoke();
    EXPECT_EQ(mediation->priority, Priority::UnityAds);

    // Destroying the mediation must detach it from both events. The last call fires OnLoaded with
    // no listener left, where one left behind would act on a destroyed object.
    engine::Object::Destroy(mediation->gameObject());
    Wait(1.0 / 60);
    EXPECT_EQ(config->OnLoaded.count(), 0u);
    EXPECT_EQ(ConfigSetListeners(), listenersBefore);
    EXPECT_NO_THROW(config->OnLoaded.Invoke());
}

TEST_F(AdsRemoteConfigTest, AConfigurationComingLaterIsListenedToInsteadOfAGoneOne)
{
    Screen(Priority::AdMob);
    FirebaseRemoteConfigUtils* first = AddConfig();
    // The first configuration must be gone, which takes a frame, before another can become the
    // single instance.
    engine::Object::Destroy(first->gameObject());
    Wait(1.0 / 60);

    FirebaseRemoteConfigUtils* second = AddConfig();
    // The mediation's listener on InstanceSet stays in place, so it attaches to each configuration
    // that registers later.
    EXPECT_EQ(second->OnLoaded.count(), 1u);
    second->priority_ads = "AdMob_UnityAds";
    second->OnLoaded.Invoke();
    EXPECT_EQ(mediation->priority, Priority::AdMob_UnityAds);
}

TEST_F(AdsRemoteConfigTest, AConfigurationRegisteredBeforeTheMediationLeavesTheEditorOrder)
{
    // Built in the reverse order: InstanceSet fired before the mediation listened, and it is not
    // repeated for late listeners. OnLoaded therefore has no listener, and "AdMob" leaves the
    // order at UnityAds.
    FirebaseRemoteConfigUtils* config = AddConfig();
    Screen(Priority::UnityAds);
    EXPECT_EQ(config->OnLoaded.count(), 0u);
    config->priority_ads = "AdMob";
    config->OnLoaded.Invoke();
    EXPECT_EQ(mediation->priority, Priority::UnityAds);
}

}
