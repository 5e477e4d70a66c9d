#pragma once

#include <memory>
#include <string>

namespace services {

// The second ad network's SDK: placements shown as interstitials. Called on the frame thread.
class UnityAdsService {
public:
    virtual ~UnityAdsService() = default;

    // Starts the SDK for the game id, in test mode or not.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // Whether the placement has an advert ready to show (never before Initialize).
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Shows the placement's advert.
    virtual void Show(const std::string& placementId) = 0;

    // A desktop has no such network: nothing is ever ready.
    static std::shared_ptr<UnityAdsService> CreateDesktop();
};

}
