#pragma once

#include "ads/house/MyAds.h"
#include "platform/io/Result.h"

#include <memory>
#include <string>

namespace ZentikAds {

// The house-advert list as the realtime database holds it: one JSON object with
// "timeReload" (number), "adses" (array of objects with "bundleID", "imageLink"
// and "isShow", or of nulls) and "timeIdleAds" (number). Missing or null keys keep
// their defaults (0, none, false); unknown keys are ignored.
class MyAdsJson {
public:
    // The list; none for a JSON null (a node that does not exist); an error that
    // names the key for text that is not that form.
    static io::Result<std::shared_ptr<const MyAds>> Read(const std::string& text);
};

} // namespace ZentikAds
