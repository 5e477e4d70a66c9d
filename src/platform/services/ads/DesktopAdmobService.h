#pragma once

#include "platform/services/ads/AdmobService.h"

namespace services {

// The desktop stand-in: it starts at once, and its adverts never fill, as a network
// without adverts to give answers.
class DesktopAdmobService : public AdmobService {
public:
    void Initialize(const std::string& appId, std::function<void()> done) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
};

}
