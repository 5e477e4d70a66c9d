#pragma once

#include "platform/services/ads/AdRequest.h"

namespace services {

// The first network's banner, made by AdmobService::CreateBanner. A banner that
// loads shows itself.
class BannerView {
public:
    virtual ~BannerView() = default;

    // Starts loading a banner for the request.
    virtual void LoadAd(const AdRequest& request) = 0;
    // Shows the banner again after Hide.
    virtual void Show() = 0;
    // Hides the banner; it stays for a later Show.
    virtual void Hide() = 0;
    // Removes the banner from the screen for good.
    virtual void Destroy() = 0;
};

}
