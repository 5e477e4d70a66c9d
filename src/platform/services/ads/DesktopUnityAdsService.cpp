/*
 * Supplies the factory that hands out the desktop service.
 */
#include "platform/services/ads/DesktopUnityAdsService.h"

namespace services {

std::shared_ptr<UnityAdsService> UnityAdsService::CreateDesktop() { return std::make_shared<DesktopUnityAdsService>(); }

}
