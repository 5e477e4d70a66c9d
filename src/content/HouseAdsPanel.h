#pragma once

#include "platform/engine/objects/Transform.h"

namespace ZentikAds {
class ZentikAdsUI;
}

namespace content {

// Builds the house-advert panel "AdsObject" in the middle of the canvas, hidden
// until an advert shows: the picture "AdsImage", which opens the promoted game's
// store page, and the close button "BtnClose"; and the ZentikAdsUI that runs it.
// The advert manager it asks is one of the run's kept objects.
ZentikAds::ZentikAdsUI* BuildHouseAdsPanel(engine::Transform* canvas);

}
