#pragma once

#include "platform/services/ads/AdPosition.h"
#include "platform/services/ads/AdSize.h"
#include "platform/services/ads/BannerView.h"
#include "platform/services/ads/InterstitialAd.h"

#include <functional>
#include <memory>
#include <string>

namespace services {

// The first ad network's SDK: banners and interstitials. Called on the frame thread;
// the completion and the adverts' notices may come on any thread.
class AdmobService {
public:
    virtual ~AdmobService() = default;

    // Starts the SDK for the application id; done is called once it is ready.
    virtual void Initialize(const std::string& appId, std::function<void()> done) = 0;
    // A new interstitial for the ad-unit id, not loaded yet.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // A new banner for the ad-unit id of that size at that position, not loaded yet.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;

    // A desktop has no such network: it starts, and nothing ever loads.
    static std::shared_ptr<AdmobService> CreateDesktop();
};

}
