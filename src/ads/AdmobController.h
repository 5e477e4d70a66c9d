#pragma once

#include "ads/PositionBanner.h"
#include "core/GameSettings.h"
#include "platform/engine/objects/Component.h"
#include "platform/services/ads/BannerView.h"
#include "platform/services/ads/InterstitialAd.h"

#include <atomic>
#include <memory>
#include <string>

// Banners and interstitials from the first ad network. It starts the network on its
// first frame and keeps one interstitial loading, replaced after every close. The
// network's notices may come on its own thread: they reach only a small shared
// record, and the replacement is handed to the frame thread.
class AdmobController : public engine::Component {
    ENGINE_COMPONENT(AdmobController)
public:
    AdmobController();
    // A copy has its own advert state, and no adverts yet.
    AdmobController(const AdmobController& other);
    ~AdmobController() override;

    // Shows the banner, creating and loading it at the position the first time; a
    // banner that exists keeps the position it was made with.
    void ShowBannerView(PositionBanner position);
    // Hides the banner if there is one; it stays for a later show.
    void HideBannerView();
    // Shows the loaded interstitial: true when one was shown; otherwise a new one is
    // requested and the answer is false.
    bool ShowInterstitial();

    // From the interstitial's opening notice to its closing notice.
    bool isShowingInterAds() const { return shared_->isShowingInterAds.load(); }

    std::shared_ptr<services::BannerView> bannerView;
    std::shared_ptr<services::InterstitialAd> interstitial;

    // The application and ad-unit ids per phone platform (from the game's settings).
    std::string appId_Android = GameSettings::Current().admobAppIdAndroid();
    std::string idAdBanner_Android = GameSettings::Current().admobBannerIdAndroid();
    std::string idAdInter_Android = GameSettings::Current().admobInterstitialIdAndroid();
    std::string appId_IOS = GameSettings::Current().admobAppIdIOS();
    std::string idAdBanner_IOS = GameSettings::Current().admobBannerIdIOS();
    std::string idAdInter_IOS = GameSettings::Current().admobInterstitialIdIOS();

    bool isInitAds = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // What the network's threads may touch: it outlives the controller. owner is
    // read and cleared on the frame thread only.
    struct Shared {
        std::atomic<bool> isShowingInterAds{false};
        AdmobController* owner = nullptr;
    };

    void InitAds();
    void RequestInterstitial();
    void RequestBanner(PositionBanner position);
    std::string AppId() const;
    std::string BannerId() const;
    std::string InterstitialId() const;

    std::shared_ptr<Shared> shared_;
};
