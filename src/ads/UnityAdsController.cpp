/*
 * Starts the second ad network with the running platform's game id and passes interstitial calls
 * to the service, which it looks up in the locator at each call and so never holds.
 */
#include "ads/UnityAdsController.h"

#include "ads/AdIds.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/ads/UnityAdsService.h"
#include "platform/services/locator/ServiceLocator.h"

namespace {

services::UnityAdsService& Network() { return services::ServiceLocator<services::UnityAdsService>::Get(); }

}

void UnityAdsController::Start()
{
    const bool android = engine::Application::platform() == engine::RuntimePlatform::Android;
    // Every platform but Android takes the iPhone id.
    const std::string gameId = AdIds::Trimmed(android ? gameIdAndroid : gameIdIphone);
    // An id that is empty once trimmed ends the start, so Initialize is not called.
    if (gameId.empty()) {
        engine::Debug::LogPhoneService(engine::LogType::Error, "string.IsNullOrEmpty(gameId)");
        return;
    }
    Network().Initialize(gameId, testMode);
}

bool UnityAdsController::IsInterstitialReady() const { return Network().IsReady(AdIds::Trimmed(placementIdInterstitial)); }

void UnityAdsController::ShowInterstitialAds()
{
    engine::Debug::Log("[ShowInterstitial][UnityAds]");
    Network().Show(AdIds::Trimmed(placementIdInterstitial));
}
