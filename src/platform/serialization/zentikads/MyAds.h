#pragma once

#include "platform/serialization/zentikads/Ads.h"

#include <memory>
#include <optional>
#include <vector>

namespace ZentikAds {

// The house-advert configuration as the cloud stores it.
struct MyAds {
    float timeReload = 0;
    // The games in promotion order; a slot may be empty, and two slots may
    // hold the same object. None when the list is absent.
    std::optional<std::vector<std::shared_ptr<Ads>>> adses;
    float timeIdleAds = 0;
};

} // namespace ZentikAds
