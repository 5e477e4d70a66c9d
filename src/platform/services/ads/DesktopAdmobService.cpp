/*
 * Gives callers real objects whose methods do nothing, so game code can run its usual advert path
 * without null checks while IsLoaded stays false.
 */
#include "platform/services/ads/DesktopAdmobService.h"

namespace services {

namespace {

class UnfilledInterstitial : public InterstitialAd {
public:
    // Listeners are dropped, since this advert neither opens nor closes.
    void OnAdOpening(Notice) override {}
    void OnAdClosed(Notice) override {}
    void LoadAd(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
};

class UnfilledBanner : public BannerView {
public:
    void LoadAd(const AdRequest&) override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
};

}

std::shared_ptr<AdmobService> AdmobService::CreateDesktop() { return std::make_shared<DesktopAdmobService>(); }

void DesktopAdmobService::Initialize(const std::string&, std::function<void()> done)
{
    // Runs before Initialize returns, on the caller's thread, so whatever the callback uses must
    // be ready beforehand. Calling an empty function would throw.
    if (done)
        done();
}

std::shared_ptr<InterstitialAd> DesktopAdmobService::CreateInterstitial(const std::string&)
{
    return std::make_shared<UnfilledInterstitial>();
}

std::shared_ptr<BannerView> DesktopAdmobService::CreateBanner(const std::string&, AdSize, AdPosition)
{
    return std::make_shared<UnfilledBanner>();
}

}
