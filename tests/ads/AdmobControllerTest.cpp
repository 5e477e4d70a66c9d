/*
 * Runs the AdMob controller over a fake network and checks its ids, start, loading, banner and
 * teardown. A test builds the scene with Screen, moves it on with Wait, calls the mediation or the
 * controller, and then compares what the fake recorded and what the log captured. Building alone
 * does not start the network; the first frame does, so settings, platform and held loads are put
 * in place before it.
 */
#include "ads/AdsFixture.h"

#include "platform/engine/system/Application.h"
#include "platform/engine/objects/Object.h"

using engine::RuntimePlatform;
using Priority = AdsMediation::Priority;
using Position = AdsMediation::PositionBanner;

namespace {

// One platform with the ids the network should receive and the complete list of error lines
// expected in the log.
struct PlatformCase {
    RuntimePlatform platform;
    std::string appId;
    std::string interstitialId;
    std::string bannerId;
    std::vector<std::string> errors;
};

class AdmobPlatformTest : public AdsTest, public ::testing::WithParamInterface<PlatformCase> {};

// The fixture's ids carry white space on purpose: " ca-app-android " in the settings must reach
// the network as "ca-app-android".
TEST_P(AdmobPlatformTest, TheIdsAreThePlatformsTrimmed)
{
    const PlatformCase& c = GetParam();
    // Set before the screen is built, so the controller sees this platform from its creation on.
    engine.application().platform = c.platform;
    Screen(Priority::AdMob);
    Wait(1.0 / 60);

    EXPECT_EQ(admobNetwork->initialisedWith, std::vector<std::string>{c.appId}) << "the network starts even without an id";
    ASSERT_EQ(admobNetwork->interstitials.size(), 1u);
    EXPECT_EQ(admobNetwork->lastInterstitial().adUnitId, c.interstitialId);
    mediation->ShowBannerView(Position::Bottom);
    ASSERT_EQ(admobNetwork->banners.size(), 1u);
    EXPECT_EQ(admobNetwork->banners[0]->adUnitId, c.bannerId);

    // Collected after both the interstitial and the banner were requested. The whole list is
    // compared, so an unexpected error fails the case as surely as an absent one.
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.type == engine::LogType::Error)
            errors.push_back(line.text);
    EXPECT_EQ(errors, c.errors);
}

// Each editor shares the ids of one mobile platform: Windows those of Android, OSX those of iOS.
// Linux has none, so its application id is empty, which logs the error, and both advert ids become
// "unexpected_platform".
INSTANTIATE_TEST_SUITE_P(Table, AdmobPlatformTest,
    ::testing::Values(PlatformCase{RuntimePlatform::Android, "ca-app-android", "inter-android", "banner-android", {}},
        PlatformCase{RuntimePlatform::WindowsEditor, "ca-app-android", "inter-android", "banner-android", {}},
        PlatformCase{RuntimePlatform::IPhonePlayer, "ca-app-ios", "inter-ios", "banner-ios", {}},
        PlatformCase{RuntimePlatform::OSXEditor, "ca-app-ios", "inter-ios", "banner-ios", {}},
        PlatformCase{RuntimePlatform::LinuxPlayer, "", "unexpected_platform", "unexpected_platform",
            {"string.IsNullOrEmpty(appId)"}}),
    [](const auto& info) { return std::string(engine::ToString(info.param.platform)); });

TEST_F(AdsTest, AnEmptyApplicationIdIsAnErrorAndTheNetworkStillStarts)
{
    // This overlays the built-in settings, not the fixture's, so the fixture's ids no longer
    // apply. The two spaces are trimmed to an empty id.
    UseSettings(R"({"admobAppIdAndroid": "  "})");
    engine.application().platform = RuntimePlatform::Android;
    Screen(Priority::AdMob);
    Wait(1.0 / 60);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "string.IsNullOrEmpty(appId)"));
    EXPECT_EQ(admobNetwork->initialisedWith, std::vector<std::string>{""});
}

TEST_F(AdsTest, TheNetworkStartsOnTheFirstFrameAndTellsWhenReadyFromItsOwnThread)
{
    Screen(Priority::AdMob);
    EXPECT_TRUE(admobNetwork->initialisedWith.empty());
    Wait(1.0 / 60);
    EXPECT_TRUE(admob->isInitAds);
    EXPECT_EQ(admobNetwork->initialisedWith.size(), 1u);
    // Asking the network to start is not yet being ready: the line appears only once the network
    // reports back.
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "MobileAds.Initialized"));

    admobNetwork->FinishInitialisation();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "MobileAds.Initialized"));
    Wait(1.0 / 60);
    // A further frame after the report must not start the network a second time.
    EXPECT_EQ(admobNetwork->initialisedWith.size(), 1u) << "once";
}

// A network order, and whether the controller should request an interstitial by itself in its
// first frame.
struct StartCase {
    Priority priority;
    bool loadsAtStart;
};

class AdmobStartTest : public AdsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AdmobStartTest, OnlyOrdersWithTheFirstNetworkLoadItsAdvertAtStart)
{
    Screen(GetParam().priority);
    Wait(1.0 / 60);
    ASSERT_EQ(admobNetwork->interstitials.size(), GetParam().loadsAtStart ? 1u : 0u);
    // The fake has an interstitial to look at only in the loading cases.
    if (GetParam().loadsAtStart) {
        const auto& ad = admobNetwork->lastInterstitial();
        ASSERT_EQ(ad.requests.size(), 1u);
        EXPECT_TRUE(ad.requests[0].empty());
        EXPECT_EQ(ad.listeners(), 2u) << "opening and closing";
        EXPECT_TRUE(log.Contains(engine::LogType::Log, "[RequestInterstitial]"));
    }
}

// Only the two orders that begin with AdMob load at start. UnityAds_AdMob does use AdMob, but
// second, so nothing is requested yet.
INSTANTIATE_TEST_SUITE_P(Table, AdmobStartTest,
    ::testing::Values(StartCase{Priority::AdMob, true}, StartCase{Priority::UnityAds, false},
        StartCase{Priority::UnityAds_AdMob, false}, StartCase{Priority::AdMob_UnityAds, true}));

TEST_F(AdsTest, AnAdvertStillLoadingWhenAskedForIsRequestedAfresh)
{
    // Set before the first frame, because that frame makes the first request, which must stay
    // unfinished.
    admobNetwork->control().holdLoads = true;
    Screen(Priority::AdMob);
    Wait(30);
    FakeAdmobService::Interstitial& first = admobNetwork->lastInterstitial();
    EXPECT_TRUE(first.loading);

    // The request fails, yet it has an effect: the advert still loading is released and a second
    // one is requested in its place.
    EXPECT_FALSE(mediation->ShowInterstitial(false, 0));
    EXPECT_TRUE(first.destroyed);
    ASSERT_EQ(admobNetwork->interstitials.size(), 2u);

    // Finishes the held loads. Only the second advert may become ready, and the next request then
    // shows it.
    admobNetwork->FinishLoads();
    EXPECT_FALSE(first.IsLoaded()) << "a released advert never loads";
    EXPECT_TRUE(mediation->ShowInterstitial(false, 0));
    EXPECT_EQ(admobNetwork->lastInterstitial().shows, 1);
}

// The controller is built alone, so no order tells it to load at start, but the network is started
// all the same.
TEST_F(AdsTest, WithoutAMediationTheControllerStartsAndLoadsNothing)
{
    AdmobController* alone = nullptr;
    engine.Build([&] { alone = engine::GameObject::Create("AdmobController")->AddComponent<AdmobController>(); });
    Wait(1.0 / 60);
    EXPECT_EQ(admobNetwork->initialisedWith.size(), 1u);
    EXPECT_TRUE(admobNetwork->interstitials.empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << "the single-instance base's warning";
    // Asking with nothing loaded answers false and makes the first request, which takes the count
    // from 0 to 1.
    EXPECT_FALSE(alone->ShowInterstitial());
    EXPECT_EQ(admobNetwork->interstitials.size(), 1u);
}

TEST_F(AdsTest, TheBannerKeepsThePositionItWasMadeWith)
{
    engine.application().platform = RuntimePlatform::Android;
    Screen();
    Wait(1.0 / 60);
    // The log is cleared before each step so that Lines holds that step's lines alone.
    log.Clear();
    mediation->HideBannerView();
    EXPECT_EQ(Lines(), std::vector<std::string>{"[hideBannerView]"});
    EXPECT_TRUE(admobNetwork->banners.empty()) << "hiding makes no banner";

    log.Clear();
    mediation->ShowBannerView(Position::Bottom);
    // The first show creates the banner, hence the second line. It appears by loading, so its
    // count of explicit shows stays 0.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[showBannerView]", "[RequestBanner]"}));
    ASSERT_EQ(admobNetwork->banners.size(), 1u);
    const auto& banner = *admobNetwork->banners[0];
    EXPECT_EQ(banner.position, services::AdPosition::Bottom);
    EXPECT_EQ(banner.size, services::AdSize::SmartBanner);
    ASSERT_EQ(banner.requests.size(), 1u);
    EXPECT_TRUE(banner.requests[0].empty());
    EXPECT_TRUE(banner.visible);
    EXPECT_EQ(banner.shows, 0) << "a loaded banner shows itself";

    log.Clear();
    mediation->HideBannerView();
    EXPECT_FALSE(banner.visible);
    // Asks for the top, but the banner already exists: it is shown again, shows goes from 0 to 1,
    // and it stays at the bottom. No new request is logged.
    mediation->ShowBannerView(Position::Top);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[hideBannerView]", "[showBannerView]"}));
    EXPECT_EQ(admobNetwork->banners.size(), 1u);
    EXPECT_EQ(banner.position, services::AdPosition::Bottom);
    EXPECT_EQ(banner.shows, 1);
    EXPECT_TRUE(banner.visible);
}

TEST_F(AdsTest, TheAdvertsGoWithTheirController)
{
    Screen();
    Wait(1.0 / 60);
    mediation->ShowBannerView(Position::Bottom);
    // Destroy takes effect with the next frame, so the checks follow a Wait. The fake keeps its
    // records of the adverts after the controller has gone.
    engine::Object::Destroy(admob->gameObject());
    Wait(1.0 / 60);
    EXPECT_TRUE(admobNetwork->banners[0]->destroyed);
    EXPECT_FALSE(admobNetwork->banners[0]->visible);
    EXPECT_TRUE(admobNetwork->lastInterstitial().destroyed);
}

}
