#pragma once

#include <optional>
#include <string>

namespace ZentikAds {

// One game to promote in a house advert.
struct Ads {
    std::optional<std::string> bundleID;
    std::optional<std::string> imageLink;
    bool isShow = false;

    friend bool operator==(const Ads&, const Ads&) = default;
};

} // namespace ZentikAds
