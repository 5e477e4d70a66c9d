#pragma once

#include "ads/house/ZentikAdsData.h"
#include "platform/io/Result.h"
#include "platform/serialization/NrbfMapping.h"
#include "platform/serialization/NrbfObject.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// ZentikAdsData as the classes ZentikAds.ZentikAdsData {lastLoadConfig, MyAds},
// ZentikAds.MyAds {timeReload, adses, timeIdleAds} and ZentikAds.Ads
// {bundleID, imageLink, isShow}. An Ads held by several slots stays one object
// both ways. Reading leaves out the slots that hold no good Ads (see AdsEntries),
// and keeps the rest.
template <>
struct serialization::NrbfMapping<ZentikAds::ZentikAdsData> {
    static NrbfObject ToNrbf(const ZentikAds::ZentikAdsData& data);
    static io::Result<ZentikAds::ZentikAdsData> FromNrbf(const NrbfObject& object);
};

namespace ZentikAds {

// The entries left out are noted in `notes` when given.
io::Result<ZentikAdsData> ReadZentikAdsData(std::span<const std::byte> bytes, std::vector<std::string>* notes = nullptr);
std::vector<std::byte> WriteZentikAdsData(const ZentikAdsData& data);

} // namespace ZentikAds
