#pragma once

#include "ads/house/MyAds.h"
#include "platform/io/Result.h"

#include <memory>
#include <string>
#include <vector>

namespace ZentikAds {

// The house-advert list as the realtime database holds it: one JSON object with
// "timeReload" (number), "adses" (array of objects with "bundleID", "imageLink"
// and "isShow") and "timeIdleAds" (number). Missing or null keys of the object keep
// their defaults (0, none); unknown keys are ignored. An entry that lacks a field or
// holds one of another type is left out, the rest are kept (see AdsEntries).
class MyAdsJson {
public:
    // The list; none for a JSON null (a node that does not exist); an error that
    // names the key for text that is not that form. The entries left out are noted
    // in `notes` when given.
    static io::Result<std::shared_ptr<const MyAds>> Read(const std::string& text,
        std::vector<std::string>* notes = nullptr);
};

} // namespace ZentikAds
