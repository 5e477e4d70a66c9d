#pragma once

#include "core/GameSettings.h"
#include "platform/engine/objects/Component.h"

#include <string>

// Interstitials from the second ad network: one placement, started on the first frame.
class UnityAdsController : public engine::Component {
    ENGINE_COMPONENT(UnityAdsController)
public:
    // Whether the interstitial placement has an advert ready.
    bool IsInterstitialReady() const;
    // Shows the interstitial placement.
    void ShowInterstitialAds();

    // The network's game id per platform, its placement and test mode (from the game's settings).
    std::string gameIdIphone = GameSettings::Current().unityGameIdIOS();
    std::string gameIdAndroid = GameSettings::Current().unityGameIdAndroid();
    std::string placementIdInterstitial = GameSettings::Current().unityPlacementInterstitial();
    bool testMode = GameSettings::Current().unityTestMode();

protected:
    void Start() override;
};
