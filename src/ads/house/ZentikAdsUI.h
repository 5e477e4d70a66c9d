#pragma once

#include "ads/house/LocalAds.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/objects/Ref.h"

#include <optional>

namespace ZentikAds {

// The house-advert panel of a screen: on the screen's first frame it asks the
// manager for the next advert, when one is due, and shows it once its picture is
// ready; the picture opens the game's store page.
class ZentikAdsUI : public engine::Component {
    ENGINE_COMPONENT(ZentikAdsUI)
public:
    // Editor references.
    engine::Ref<engine::GameObject> adsObject;
    engine::Ref<engine::Image> adsImage;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnOpenAds;

    // Shows the next advert, when its picture is ready, if the idle time has passed
    // and one is available.
    void CheckShowAds();
    void btnOpenAdsClick();
    void btnCloseClick();

protected:
    void Awake() override;
    void Start() override;

private:
    void Show(std::optional<LocalAds> ads);

    std::optional<LocalAds> localAds_;
};

} // namespace ZentikAds
