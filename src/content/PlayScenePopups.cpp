// The play screen's help panel and popups: the game-over popup, the cover shown while
// an advert loads, and the toast.
#include "content/PlaySceneParts.h"

#include "content/PlaySceneSettings.h"
#include "content/UiElements.h"
#include "gateways/MyNativeShare.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/GameOverController.h"

namespace content::PlaySceneParts {

using namespace PlaySceneSettings;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Fractions of the parent's rectangle, with y growing upward: offsets from `top` are negative, as
// the title's {0, -130}, and those from `bottom` positive, as the buttons' {x, 140}.
constexpr Vector2 centre{0.5f, 0.5f};
constexpr Vector2 top{0.5f, 1};
constexpr Vector2 bottom{0.5f, 0};

const Color panelColor = Color::FromRgb(0x24283B, 0.97f);
const Color titleColor = Color::white();
const Color bodyColor = Color::FromRgb(0xC0CAF5);
const Color scoreColor = Color::FromRgb(0xFFF3B0);
const Color newBestColor = Color::FromRgb(0x9ECE6A);
const Color dimColor = Color::FromRgb(0x0B0C14, 0.7f);

// The text sits on a child of the named object, so the returned Text's parent is what carries
// `name`, anchor and size. BuildGameOver relies on this to reach the new-best label's object.
engine::Text* AddText(engine::Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
    const std::string& value, int fontSize, Color color)
{
    GameObject* object = UiElements::Add(parent, name, anchor, position, size);
    return UiElements::AddFillingText(object, value, fontSize, color);
}

// A layer over the whole canvas holding its parts; the layer itself draws nothing.
GameObject* AddLayer(engine::Transform* canvas, const char* name)
{
    // Anchors at opposite corners with a zero sizeDelta make the layer exactly as large as its
    // parent, so it follows the canvas when that is resized.
    GameObject* layer = GameObject::CreateUI(name, canvas);
    auto* rect = static_cast<engine::RectTransform*>(layer->transform());
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    return layer;
}

// The backdrop is added before the panel because later siblings draw above earlier ones; reversed,
// it would dim the panel and take the clicks meant for its buttons. The labels go to
// GameOverController, the three buttons to the scene's controller.
GameOverController* BuildGameOver(engine::Transform* canvas, ScoreController* score, PlaySceneController& controller)
{
    GameObject* popup = AddLayer(canvas, "gameOverController");
    // Takes every click around the panel: the board cannot be played under the popup.
    UiElements::AddBackdrop(popup->transform(), "Backdrop", dimColor);
    engine::Transform* panel =
        UiElements::AddPanel(popup->transform(), "Panel", centre, {0, 0}, gameOverSize, panelColor)->transform();
    AddText(panel, "Title", top, {0, -130}, {760, 130}, gameOverTitle, 88, titleColor);
    engine::Text* finalScore = AddText(panel, "lblScoreFinished", top, {0, -300}, {760, 110}, "Score: 0", 64, scoreColor);
    engine::Text* newBest = AddText(panel, "lblNewBest", top, {0, -430}, {760, 100}, GameOverController::newBestText, 60,
        newBestColor);

    // Positions 270 apart with buttons 240 wide leave 30 between neighbours, so a wider button
    // needs a wider step too.
    const Vector2 buttonSize{240, 130};
    const Color face = UiElements::Accent();
    controller.btnHomeGameOver = UiElements::AddTextButton(panel, "btnHomeGameOver", bottom, {-270, 140}, buttonSize,
        "Home", face);
    controller.btnResetGameOver = UiElements::AddTextButton(panel, "btnResetGameOver", bottom, {0, 140}, buttonSize,
        "Again", face);
    controller.btnShareGameOver = UiElements::AddTextButton(panel, "btnShareGameOver", bottom, {270, 140}, buttonSize,
        "Share", face);

    auto* gameOver = popup->AddComponent<GameOverController>();
    gameOver->lblScoreFinished = finalScore;
    gameOver->scoreController = score;
    // The label's own object, as the scripts and the players find it by name.
    engine::GameObject* newBestLabel = newBest->transform()->parent()->gameObject();
    gameOver->lblNewBest = newBestLabel;
    // Hidden on its own, apart from the popup: activating the popup does not bring this label up,
    // it has to be switched on separately.
    newBestLabel->SetActive(false);
    popup->SetActive(false);
    return gameOver;
}

GameObject* BuildAdsLoading(engine::Transform* canvas)
{
    engine::Image* cover = UiElements::AddBackdrop(canvas, "objAdsLoading", dimColor);
    AddText(cover->transform(), "Text", centre, {0, 0}, {900, 120}, adsLoadingText, 64, titleColor);
    cover->gameObject()->SetActive(false);
    return cover->gameObject();
}

}

void BuildHelp(engine::Transform* canvas, PlaySceneController& controller)
{
    // Takes the clicks on it, so that a tap on the text does not reach the board.
    engine::Image* panel = UiElements::AddPanel(canvas, "help", centre, helpPosition, helpSize, panelColor);
    AddText(panel->transform(), "Title", top, {0, -100}, {helpSize.x - 80, 110}, helpTitle, 72, titleColor);
    // Sized from helpSize: 860 x 1360 gives a body of 760 x 1080, the 280 off the height leaving
    // room for the title.
    engine::Text* body = AddText(panel->transform(), "Body", centre, {0, -60}, {helpSize.x - 100, helpSize.y - 280},
        helpText, 44, bodyColor);
    body->alignment = engine::TextAnchor::UpperLeft;
    // BuildMenuButtons tests this field before making the panel a button; if it ran first,
    // btnCloseHelp would stay unset.
    controller.help = panel->gameObject();
    panel->gameObject()->SetActive(false);
}

PopupsController* BuildPopups(engine::Transform* canvas, ScoreController* score, PlaySceneController& controller)
{
    GameOverController* gameOver = BuildGameOver(canvas, score, controller);
    GameObject* cover = BuildAdsLoading(canvas);
    ToastScript* toast = UiElements::AddToast(canvas);

    // The controller and the share object are created without the canvas as parent, so hiding a
    // popup never deactivates them.
    auto* popups = GameObject::Create("PopupsController")->AddComponent<PopupsController>();
    popups->gameOverController = gameOver;
    popups->objAdsLoading = cover;
    popups->toastScript = toast;
    controller.popupScript = popups;
    controller.nativeShare = GameObject::Create("NativeShare")->AddComponent<MyNativeShare>();
    return popups;
}

}
