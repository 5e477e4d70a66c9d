/*
 * Puts the home screen together and connects its parts to the two components that run it.
 * BuildHomeScene creates the canvas's children back to front, so the order of its calls decides
 * what covers what. HomeSceneController receives the buttons, the version label and the sound
 * icons; PopupScript receives the panels, confirmations and toast, and answers the confirmations'
 * buttons. Both components are added first and their fields filled afterwards, before the build
 * ends. LayOutWide adds a second arrangement, for wide windows, to parts already placed for a tall
 * one.
 */
#include "content/HomeScene.h"

#include "content/AboutPanel.h"
#include "content/Confirmation.h"
#include "content/DebugPanel.h"
#include "content/HomeTitle.h"
#include "content/HouseAdsPanel.h"
#include "content/UiElements.h"
#include "content/WideLayout.h"
#include "content/art/GameArt.h"
#include "content/art/GameSounds.h"
#include "content/art/TilePalette.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/HomeSceneController.h"
#include "content/KeptObjects.h"
#include "content/ScoreTablePanel.h"
#include "screens/PopupScript.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

const engine::Color softColor = engine::Color::FromRgb(0xA9B1D6);

void BuildCamera()
{
    GameObject* object = GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    object->transform()->localPosition = {0, 0, -10};
    object->AddComponent<engine::Camera>()->backgroundColor = backgroundColor;
}

engine::Text* LabelOf(engine::Button* button) { return button->gameObject()->GetComponentInChildren<engine::Text>(); }

// A round button of the row under the play button, its name written under it; the
// name takes clicks for the button too.
engine::Button* AddRowButton(engine::Transform* canvas, const std::string& name, float x,
    std::shared_ptr<const engine::Sprite> icon, int tile, const std::string& label)
{
    // The row's buttons are 170 wide and stand 230 apart, which leaves 60 between them; the
    // captions, 220 wide, then stay 10 apart.
    engine::Button* button = UiElements::AddIconButton(canvas, name, {0.5f, 0.5f}, {x, -300}, 170, std::move(icon),
        TileColor(tile));
    // Hung from the button's lower edge: centred 50 below it and 70 high, the caption reaches from
    // 15 to 85 under the button.
    GameObject* caption = UiElements::Add(button->transform(), "Label", {0.5f, 0}, {0, -50}, {220, 70});
    UiElements::AddFillingText(caption, label, 44, softColor)->raycastTarget = true;
    return button;
}

// In a wide window the title stands on the left and the buttons on the right, each
// group centred in the height; the buttons' captions stay clear of the rating
// popup's panel in the middle.
void LayOutWide(GameObject* canvasObject, std::initializer_list<engine::Button*> row, engine::Button* play)
{
    constexpr float titleX = -800;
    constexpr float buttonsX = 940;
    auto* layout = canvasObject->AddComponent<WideLayout>();
    layout->canvas = canvasObject->GetComponent<engine::Canvas>();
    const auto rectOf = [](engine::Transform* transform) { return static_cast<engine::RectTransform*>(transform); };
    const Vector2 middle{0.5f, 0.5f};
    engine::Transform* canvas = canvasObject->transform();
    // The names must match those BuildHomeTitle gives; a part that is not found is left out of the
    // wide layout. The tagline stays 260 below the title, as in the tall layout (-400 and -660).
    if (engine::Transform* title = canvas->Find("Title"))
        layout->Add(rectOf(title), middle, {titleX, 90});
    if (engine::Transform* tagline = canvas->Find("Tagline"))
        layout->Add(rectOf(tagline), middle, {titleX, -170});
    layout->Add(rectOf(play->transform()), middle, {buttonsX, 210});
    for (engine::Button* button : row) {
        auto* rect = rectOf(button->transform());
        // The button's place in the tall row becomes an offset from the group's middle: -345 gives
        // 595 and 345 gives 1285. The play button reaches up to 210 + 110 = 320 and the captions
        // down to -150 - 85 - 85 = -320, which centres the group.
        layout->Add(rect, middle, {buttonsX + rect->anchoredPosition().x, -150});
    }
}

}

void BuildHomeScene()
{
    BuildCamera();
    // The clips count just when no sound manager is there yet; a kept one is left with the clips
    // it has.
    KeptObjects::CreateMissing({AddScoreSound(), EndClickSound(), StartClickSound(), IncorrectSound()});

    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Transform* canvas = canvasObject->transform();

    BuildHomeTitle(canvas);
    engine::Button* play = UiElements::AddTextButton(canvas, "btnPlay", {0.5f, 0.5f}, {0, 60}, {640, 220}, "Play",
        TileColor(1024));
    LabelOf(play)->fontSize = 96;
    LabelOf(play)->color = tileTextDark;
    engine::Button* music = AddRowButton(canvas, "btnMusic", -345, GameArt::Sprite("iconMusicOn"), 4, "Sound");
    engine::Button* rate = AddRowButton(canvas, "btnRate", -115, GameArt::Sprite("iconStar"), 256, "Rate");
    engine::Button* leaderboard = AddRowButton(canvas, "btnLeaderboard", 115, GameArt::Sprite("iconLeaderboard"), 64,
        "Scores");
    engine::Button* store = AddRowButton(canvas, "btnStore", 345, GameArt::Sprite("iconStore"), 16, "More games");
    // Needs the title and the row in place, since it finds the title by name and reads each row
    // button's x.
    LayOutWide(canvasObject, {music, rate, leaderboard, store}, play);
    engine::Button* privacy = UiElements::AddTextButton(canvas, "btnPrivacyPolicy", {0, 0}, {230, 90}, {380, 100},
        "Privacy policy", softColor);
    auto* version = UiElements::Add(canvas, "txtVersion", {1, 0}, {-170, 90}, {280, 100})->AddComponent<engine::Text>();
    version->fontSize = 44;
    version->color = softColor;

    // Two switches 420 wide at -230 and 230 leave 40 between them; the send button sits 130 lower,
    // a gap of 20.
    BuildDebugPanel(canvas, {{0.5f, 0}, {-230, 330}, {230, 330}, {0, 200}});
    BuildHouseAdsPanel(canvas);

    // The controller's object fills the canvas; the rating popups it opens become its
    // children and so are drawn here: above the screen's buttons and panels, below
    // the confirmations and the toast.
    GameObject* controller = UiElements::Add(canvas, "HomeSceneController", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rect = static_cast<engine::RectTransform*>(controller->transform());
    // With the anchors in opposite corners, the size of {0, 0} given above means no inset, so the
    // object is as large as the canvas.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->SetAnchoredPosition({0, 0});
    auto* home = controller->AddComponent<HomeSceneController>();
    home->btnPlay = play;
    home->btnMusic = music;
    home->imageMusic = UiElements::IconOf(music);
    home->musicOn = GameArt::Sprite("iconMusicOn");
    home->musicOff = GameArt::Sprite("iconMusicOff");
    home->btnRate = rate;
    home->btnStore = store;
    home->btnLeaderboard = leaderboard;
    home->btnPrivacyPolicy = privacy;
    home->txtVersion = version;

    // Made before the confirmations, whose buttons are given this component as the receiver of
    // their clicks.
    auto* popups = GameObject::Create("PopupScript")->AddComponent<PopupScript>();
    home->popupScript = popups;
    // The About panel, over the screen's buttons, under the confirmations.
    popups->about = BuildAboutPanel(canvas)->panel;
    // Above the screen's buttons and the rating popups, below the confirmations.
    home->scoreTable = BuildScoreTablePanel(canvas);
    popups->scoreTable = home->scoreTable->gameObject();
    popups->confirmQuit = BuildConfirmation(canvas,
        {"confirmQuit", "Quit the game?", "btnYesConfirm", "Quit", "btnNoConfirm", "Stay"}, popups,
        &PopupScript::BtnYesConfirm, &PopupScript::BtnNoConfirm);
    popups->confirmLogin = BuildConfirmation(canvas,
        {"confirmLogin", "Sign in to see the leaderboard?", "btnYesLogin", "Sign in", "btnNoLogin", "Not now"}, popups,
        &PopupScript::BtnYesLogin, &PopupScript::BtnNoLogin);
    // Last on the canvas, so a message shows even over an open confirmation.
    popups->toast = UiElements::AddToast(canvas);
}

}
