/*
 * Checks how the second network's controller starts up and answers. It picks a game id by
 * platform, starts the service in the first frame after the screen is built, and from then on asks
 * for and shows one placement. Without a usable id it logs an error and stays unready, so the
 * mediation gets a refusal from it.
 */
#include "ads/AdsFixture.h"

#include "platform/engine/system/Application.h"

using engine::RuntimePlatform;

namespace {

struct GameIdCase {
    RuntimePlatform platform;
    std::string gameId;
};

class UnityAdsPlatformTest : public AdsTest, public ::testing::WithParamInterface<GameIdCase> {};

TEST_P(UnityAdsPlatformTest, AndroidUsesItsGameIdAndEveryOtherPlatformTheIPhoneOne)
{
    // Set before the screen is built, since the controller chooses its id while starting.
    engine.application().platform = GetParam().platform;
    Screen();
    // Building the screen alone starts nothing; the start comes with the first frame.
    EXPECT_TRUE(unityNetwork->starts.empty());
    Wait(1.0 / 60);
    EXPECT_EQ(unityNetwork->starts, (std::vector<FakeUnityAdsService::Start>{{GetParam().gameId, false}}));
}

INSTANTIATE_TEST_SUITE_P(Table, UnityAdsPlatformTest,
    ::testing::Values(GameIdCase{RuntimePlatform::Android, "1111111"},
        GameIdCase{RuntimePlatform::WindowsEditor, "2222222"}, GameIdCase{RuntimePlatform::IPhonePlayer, "2222222"},
        GameIdCase{RuntimePlatform::OSXEditor, "2222222"}, GameIdCase{RuntimePlatform::LinuxPlayer, "2222222"}),
    [](const auto& info) { return std::string(engine::ToString(info.param.platform)); });

TEST_F(AdsTest, ThePlacementIsAskedForAndShownTrimmed)
{
    // The fake knows the placement only by its bare name, so a name passed on with spaces around
    // it would be neither ready nor equal to the one expected below.
    unityNetwork->filled.insert("video");
    Screen();
    Wait(1.0 / 60);
    EXPECT_TRUE(unity->IsInterstitialReady());
    log.Clear();
    unity->ShowInterstitialAds();
    EXPECT_EQ(Lines(), std::vector<std::string>{"[ShowInterstitial][UnityAds]"});
    EXPECT_EQ(unityNetwork->shown, std::vector<std::string>{"video"});
}

TEST_F(AdsTest, WithoutAGameIdTheSecondNetworkNeverStartsAndIsNeverReady)
{
    // An id of blanks only counts as missing.
    UseSettings(R"({"unityGameIdIOS": " \t"})");
    unityNetwork->filled.insert("video");
    Screen(AdsMediation::Priority::UnityAds);
    // Long enough for the interval to pass, so that the refusal below comes from the network and
    // not from the time rule.
    Wait(30);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "string.IsNullOrEmpty(gameId)"));
    EXPECT_TRUE(unityNetwork->starts.empty());
    EXPECT_FALSE(unity->IsInterstitialReady());
    EXPECT_FALSE(mediation->ShowInterstitial(false, 0));
}

}
