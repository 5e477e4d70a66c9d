#pragma once

#include "ads/house/LocalAds.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace ZentikAds {

// The house-advert panel of a screen: on the screen's first frame it shows the
// manager's next advert, when one is due; its picture opens the game's store page.
class ZentikAdsUI : public engine::Component {
    ENGINE_COMPONENT(ZentikAdsUI)
public:
    // Editor references.
    engine::Ref<engine::GameObject> adsObject;
    engine::Ref<engine::Image> adsImage;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnOpenAds;

    // Shows the next advert if the idle time has passed and one is available.
    void CheckShowAds();
    void btnOpenAdsClick();
    void btnCloseClick();

protected:
    void Awake() override;
    void Start() override;

private:
    std::optional<LocalAds> localAds_;
};

} // namespace ZentikAds
