#include "platform/services/ads/AdmobService.h"
#include "platform/services/ads/DesktopAdmobService.h"
#include "platform/services/ads/DesktopUnityAdsService.h"
#include "platform/services/ads/UnityAdsService.h"
#include "platform/services/locator/ServiceLocator.h"

#include <gtest/gtest.h>

// On a desktop neither network exists: the calls behave as a network without fill.

TEST(DesktopAdNetworksTest, TheFirstNetworkStartsAndNothingEverLoads)
{
    services::DesktopAdmobService network;
    bool started = false;
    // The flag is checked right after the call, so the completion has to run before Initialize
    // returns. Code waiting for it would otherwise never go on.
    network.Initialize("", [&] { started = true; });
    EXPECT_TRUE(started) << "the completion still comes";

    const auto interstitial = network.CreateInterstitial("unexpected_platform");
    int notices = 0;
    // Both callbacks are set before loading and showing, so a notice from any later step would be
    // counted.
    interstitial->OnAdOpening([&] { ++notices; });
    interstitial->OnAdClosed([&] { ++notices; });
    interstitial->LoadAd({});
    EXPECT_FALSE(interstitial->IsLoaded());
    // Showing without a loaded advert must do nothing: neither an opening nor a closing notice may
    // come.
    interstitial->Show();
    interstitial->Destroy();
    EXPECT_EQ(notices, 0);

    // The banner reports nothing to check; the test passes if the calls return normally.
    const auto banner = network.CreateBanner("unexpected_platform", services::AdSize::SmartBanner,
        services::AdPosition::Bottom);
    banner->LoadAd({});
    banner->Hide();
    banner->Show();
    banner->Destroy();
}

TEST(DesktopAdNetworksTest, TheSecondNetworkNeverHasAnAdvertReady)
{
    services::DesktopUnityAdsService network;
    // Asked before and after Initialize, so starting the network must not change the answer.
    EXPECT_FALSE(network.IsReady("video"));
    network.Initialize("1234567", true);
    EXPECT_FALSE(network.IsReady("video"));
    network.Show("video");
}

TEST(DesktopAdNetworksTest, TheLocatorServesTheDesktopNetworksUntilATestRegistersOne)
{
    // The locator is shared state, so whatever an earlier test registered is cleared first. Get
    // must then still return a usable service.
    services::ServiceLocator<services::AdmobService>::Set(nullptr);
    services::ServiceLocator<services::UnityAdsService>::Set(nullptr);
    // The cast gives null for any other implementation, so this checks the concrete type behind
    // the interface.
    EXPECT_NE(dynamic_cast<services::DesktopAdmobService*>(&services::ServiceLocator<services::AdmobService>::Get()),
        nullptr);
    EXPECT_NE(dynamic_cast<services::DesktopUnityAdsService*>(&services::ServiceLocator<services::UnityAdsService>::Get()),
        nullptr);
}
