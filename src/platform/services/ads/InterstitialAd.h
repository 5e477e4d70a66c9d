#pragma once

#include "platform/services/ads/AdRequest.h"

#include <functional>

namespace services {

// One full-screen advert of the first network, made by AdmobService::CreateInterstitial.
// Its notices may arrive on any thread the network uses.
class InterstitialAd {
public:
    using Notice = std::function<void()>;

    virtual ~InterstitialAd() = default;

    // Adds a listener told when the advert opens over the game.
    virtual void OnAdOpening(Notice listener) = 0;
    // Adds a listener told when the player has closed the advert.
    virtual void OnAdClosed(Notice listener) = 0;
    // Starts loading an advert for the request; a failed load leaves it not loaded.
    virtual void LoadAd(const AdRequest& request) = 0;
    // Whether an advert has loaded and can be shown.
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advert.
    virtual void Show() = 0;
    // Releases the advert; no notice follows.
    virtual void Destroy() = 0;
};

}
