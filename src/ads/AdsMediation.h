#pragma once

#include "ads/AdmobController.h"
#include "ads/PositionBanner.h"
#include "ads/UnityAdsController.h"
#include "cloud/FirebaseRemoteConfigUtils.h"
#include "core/Singleton.h"
#include "platform/engine/objects/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The screens' one entry to advertising. It decides whether an interstitial may
// appear now (a minimum time since the last one, a grace period for a new player)
// and which network is tried first, an order remote configuration may change; it
// passes banner requests on. Its time gates run on the monotonic clock, so a wall
// clock set back changes nothing.
class AdsMediation : public Singleton<AdsMediation> {
    ENGINE_COMPONENT(AdsMediation)
public:
    // The interstitial networks' order.
    enum class Priority : std::int32_t {
        AdMob = 0,          // first network only
        UnityAds = 1,       // second network only
        UnityAds_AdMob = 2, // second network, then first
        AdMob_UnityAds = 3  // first network, then second
    };
    using PositionBanner = ::PositionBanner;

    // Tries to show one interstitial now; true when a network started showing one.
    // timePlayer is the seconds a new player has played.
    bool ShowInterstitial(bool isNewPlayer, float timePlayer);
    void ShowBannerView(PositionBanner positionBanner);
    void HideBannerView();
    // Whether the first network is in the order, so its interstitial loads at start.
    bool HasInterstitialAdMob() const;

    // A remote order: one of the four names in any case, or its number 0 to 3,
    // surrounding white space aside; anything else is none.
    static std::optional<Priority> ParsePriority(std::string_view text);

    Priority priority = Priority::AdMob;
    // Minutes a new player plays before the first interstitial.
    float timeDelayShowAdsForNewUser = 1.0f;
    // When the last interstitial was shown, in seconds of the monotonic clock; set on creation.
    double lastShowAds = 0;
    // Minimum minutes between two interstitials.
    float timeToShowAds = 0.5f;
    engine::Ref<AdmobController> admobController;
    engine::Ref<UnityAdsController> unityAdsController;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ListenToRemoteConfig();
    void DoFetchComplete();
    // Asks the networks in the order; true when one showed an advert.
    bool ShowByPriority();
    bool ShowAdmob();
    bool ShowUnityAds();

    // Only the registered instance listens; the ids are its own (a copy starts with none).
    int instanceSetListener_ = 0;
    engine::Ref<FirebaseRemoteConfigUtils> listenedConfig_;
    int loadedListener_ = 0;
};
