#include "content/HouseAdsScene.h"

#include "ads/house/FirebaseStorageHelper.h"
#include "ads/house/ZentikAdsManager.h"
#include "ads/house/ZentikAdsUI.h"
#include "content/UiElements.h"
#include "content/art/UiArt.h"
#include "core/GameSettings.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

#include <string>

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

const engine::Color panelColor = engine::Color::FromRgb(0x1A1B26, 0.95f);
const engine::Color closeColor = engine::Color::FromRgb(0xF7768E);
const engine::Color textColor = engine::Color::FromRgb(0xC0CAF5);

// The manager and the storage helper live for the whole run; a later screen's copies
// remove themselves. Both take the storage root the pictures' links are relative to
// from the game's settings.
void BuildServices()
{
    const std::string& storageRoot = GameSettings::Current().storageRoot();
    auto* manager = GameObject::Create("ZentikAdsManager")->AddComponent<ZentikAds::ZentikAdsManager>();
    manager->urlStorage = storageRoot;
    auto* helper = GameObject::Create("FirebaseStorageHelper")->AddComponent<ZentikUtils::FirebaseStorageHelper>();
    helper->urlStorage = storageRoot;
    helper->isDontDestroy = true;
}

void BuildPanel(engine::Transform* canvas)
{
    GameObject* panel = UiElements::Add(canvas, "AdsObject", {0.5f, 0.5f}, {0, 0}, {860, 1040});
    auto* background = panel->AddComponent<engine::Image>();
    background->sprite = PanelSprite();
    background->type = engine::Image::Type::Sliced;
    background->color = panelColor;

    GameObject* picture = UiElements::Add(panel->transform(), "AdsImage", {0.5f, 0.5f}, {0, -40}, {760, 760});
    auto* image = picture->AddComponent<engine::Image>();
    image->preserveAspect = true;
    auto* open = picture->AddComponent<engine::Button>();

    GameObject* closeObject = UiElements::Add(panel->transform(), "BtnClose", {1, 1}, {-80, -80}, {110, 110});
    auto* closeImage = closeObject->AddComponent<engine::Image>();
    closeImage->sprite = RoundButtonSprite();
    closeImage->color = closeColor;
    UiElements::AddFillingText(closeObject, "X", 56, engine::Color::FromRgb(0x1A1B26));
    auto* close = closeObject->AddComponent<engine::Button>();

    auto* ui = GameObject::Create("ZentikAdsUI")->AddComponent<ZentikAds::ZentikAdsUI>();
    ui->adsObject = panel;
    ui->adsImage = image;
    ui->btnOpenAds = open;
    ui->btnClose = close;
}

}

void BuildHouseAdsScene()
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->localPosition = {0, 0, -10};
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = engine::Color::FromRgb(0x24283B);

    BuildServices();

    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* hint = UiElements::Add(canvasObject->transform(), "Hint", {0.5f, 1}, {0, -160}, {1000, 160});
    UiElements::AddFillingText(hint, "House adverts: the panel shows when an advert is due", 40, textColor);
    BuildPanel(canvasObject->transform());
}

}
