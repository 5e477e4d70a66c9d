/*
 * Lays out the advert panel from a sliced background, a picture and a close button, and hands them
 * to a ZentikAdsUI through its fields; neither button is given a click handler here.
 */
#include "content/HouseAdsPanel.h"

#include "ads/house/ZentikAdsUI.h"
#include "content/UiElements.h"
#include "content/art/GameArt.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace content {

using engine::GameObject;

namespace {

const engine::Color panelColor = engine::Color::FromRgb(0x1A1B26, 0.95f);
const engine::Color closeColor = engine::Color::FromRgb(0xF7768E);

}

ZentikAds::ZentikAdsUI* BuildHouseAdsPanel(engine::Transform* canvas)
{
    GameObject* panel = UiElements::Add(canvas, "AdsObject", {0.5f, 0.5f}, {0, 0}, {860, 1040});
    auto* background = panel->AddComponent<engine::Image>();
    background->sprite = GameArt::Sprite("panel");
    background->type = engine::Image::Type::Sliced;
    background->color = panelColor;

    GameObject* picture = UiElements::Add(panel->transform(), "AdsImage", {0.5f, 0.5f}, {0, -40}, {760, 760});
    auto* image = picture->AddComponent<engine::Image>();
    // Keeps the advert's own proportions inside the 760 square, whatever its shape; no sprite is
    // set here.
    image->preserveAspect = true;
    auto* open = picture->AddComponent<engine::Button>();

    // The button spans 25 to 135 from the panel's top and right edges; the picture starts 180
    // down, so the two do not overlap.
    GameObject* closeObject = UiElements::Add(panel->transform(), "BtnClose", {1, 1}, {-80, -80}, {110, 110});
    auto* closeImage = closeObject->AddComponent<engine::Image>();
    closeImage->sprite = GameArt::Sprite("roundButton");
    closeImage->color = closeColor;
    UiElements::AddFillingText(closeObject, "X", 56, UiElements::Ink());
    auto* close = closeObject->AddComponent<engine::Button>();

    // On an object of its own, so hiding the panel does not switch off the component that runs it.
    auto* ui = GameObject::Create("ZentikAdsUI")->AddComponent<ZentikAds::ZentikAdsUI>();
    ui->adsObject = panel;
    ui->adsImage = image;
    ui->btnOpenAds = open;
    ui->btnClose = close;
    return ui;
}

}
