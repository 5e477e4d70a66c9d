/*
 * Runs the advert panel from hidden to shown and back. Awake hides it and connects the buttons,
 * then Start asks the manager for an advert, whose answer arrives through a callback and ends in
 * Show. The advert on display is kept in localAds_, where the open button finds its link.
 */
#include "ads/house/ZentikAdsUI.h"

#include "ads/house/LogText.h"
#include "ads/house/ZentikAdsManager.h"
#include "gateways/LinkOpener.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/time/Time.h"
#include "platform/io/OutsideText.h"

using engine::Debug;

namespace ZentikAds {

void ZentikAdsUI::Awake()
{
    if (adsObject)
        adsObject->SetActive(false);
    // The listeners hold a Ref and test it on each click, so a click that comes after this
    // component is gone does nothing.
    const engine::Ref<ZentikAdsUI> self(this);
    if (btnClose)
        btnClose->onClick.AddListener([self] {
            if (self)
                self->btnCloseClick();
        });
    if (btnOpenAds)
        btnOpenAds->onClick.AddListener([self] {
            if (self)
                self->btnOpenAdsClick();
        });
}

void ZentikAdsUI::Start() { CheckShowAds(); }

void ZentikAdsUI::CheckShowAds()
{
    ZentikAdsManager* manager = ZentikAdsManager::instance();
    if (!manager) {
        Debug::LogWarning("[CheckShowAds] no ZentikAdsManager: no house advert");
        return;
    }
    if (!manager->CanShowAds()) {
        Debug::Log("wait time idle to show: " + LogText::Number(manager->GetTimeIdleAds()));
        return;
    }
    manager->GetAdsAvailable([self = engine::Ref<ZentikAdsUI>(this)](std::optional<LocalAds> ads) {
        if (self)
            self->Show(std::move(ads));
    });
}

void ZentikAdsUI::Show(std::optional<LocalAds> ads)
{
    // Returning here leaves lastTimeShowAds alone, so an advert that could not be shown does not
    // start a new idle wait.
    if (!ads || !ads->image || !adsObject)
        return;
    if (adsImage)
        adsImage->sprite = engine::Sprite::FromTexture(ads->image);
    adsObject->SetActive(true);
    // The idle time runs from the moment the panel appears, not from the request.
    if (ZentikAdsManager* manager = ZentikAdsManager::instance())
        manager->lastTimeShowAds = engine::Time::realtimeSinceStartup();
    // The move comes last because the picture is read from ads above.
    localAds_ = std::move(ads);
}

void ZentikAdsUI::btnOpenAdsClick()
{
    if (localAds_ && !localAds_->link.empty()) {
        Debug::Log("Open link: " + io::OutsideText::Escape(localAds_->link));
        // A store page nothing could open is told, as the game's other links are.
        LinkOpener::Open(localAds_->link);
    }
    // The panel closes whether or not there was a link to open.
    btnCloseClick();
}

void ZentikAdsUI::btnCloseClick()
{
    if (adsObject)
        adsObject->SetActive(false);
}

} // namespace ZentikAds
