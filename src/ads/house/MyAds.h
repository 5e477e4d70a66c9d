#pragma once

#include "ads/house/Ads.h"

#include <memory>
#include <optional>
#include <vector>

namespace ZentikAds {

// The house-advert configuration as the cloud stores it.
struct MyAds {
    float timeReload = 0;
    // The games in promotion order; a slot may be empty, and two slots may
    // hold the same object. None when the list is absent. A record once built is
    // never changed, so that threads may share it.
    std::optional<std::vector<std::shared_ptr<const Ads>>> adses;
    float timeIdleAds = 0;
};

} // namespace ZentikAds
