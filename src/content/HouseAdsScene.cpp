/*
 * Sets up a screen for the house adverts alone. BuildHouseAdsScene makes the camera, then the
 * advert manager and the storage helper through BuildServices, then the canvas with a hint and the
 * panel. The panel's component and the services are not linked here: no pointer passes between
 * them.
 */
#include "content/HouseAdsScene.h"

#include "ads/house/FirebaseStorageHelper.h"
#include "ads/house/ZentikAdsManager.h"
#include "content/HouseAdsPanel.h"
#include "content/UiElements.h"
#include "core/GameSettings.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/objects/GameObject.h"

#include <string>

namespace content {

using engine::GameObject;

namespace {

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
    // The helper is told by this flag to outlive the screen; no such flag is set on the manager
    // here.
    helper->isDontDestroy = true;
}

}

void BuildHouseAdsScene()
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->localPosition = {0, 0, -10};
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = engine::Color::FromRgb(0x24283B);

    // Creates both without looking for kept ones first, unlike KeptObjects::CreateHouseAds, so it
    // relies on surplus copies removing themselves.
    BuildServices();

    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* hint = UiElements::Add(canvasObject->transform(), "Hint", {0.5f, 1}, {0, -160}, {1000, 160});
    UiElements::AddFillingText(hint, "House adverts: the panel shows when an advert is due", 40, textColor);
    BuildHouseAdsPanel(canvasObject->transform());
}

}
