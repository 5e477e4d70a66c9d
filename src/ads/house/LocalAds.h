#pragma once

#include "platform/engine/render/Texture.h"

#include <memory>
#include <string>

namespace ZentikAds {

// A house advert ready to show: the promoted game, its store link and its picture.
struct LocalAds {
    std::string bundleID;
    // "market://details?id=" + bundleID.
    std::string link;
    std::shared_ptr<const engine::Texture> image;
    // How often this game was chosen so far, this choice not counted.
    int countShowed = 0;
};

} // namespace ZentikAds
