#pragma once

#include "ads/house/MyAds.h"

#include <memory>

namespace ZentikAds {

// The local cache of the house-advert list, saved as ZentikAdsData.data.
struct ZentikAdsData {
    double lastLoadConfig = 0;
    std::shared_ptr<const ZentikAds::MyAds> MyAds;
};

} // namespace ZentikAds
