// The play screen's settings menu: the corner buttons, the background catcher, the
// column of items and the question its reset item asks.
#include "content/PlaySceneParts.h"

#include "content/Confirmation.h"
#include "content/PlaySceneSettings.h"
#include "content/UiElements.h"
#include "content/art/GameArt.h"
#include "platform/engine/ui/RectTransform.h"

#include <memory>

namespace content::PlaySceneParts {

using namespace PlaySceneSettings;
using engine::Vector2;

namespace {

// Anchoring to the corner keeps the menu there at any canvas width; offsets from it are negative
// to reach into the canvas.
constexpr Vector2 topRight{1, 1};

engine::Button* AddCornerButton(engine::Transform* canvas, const char* name, Vector2 position,
    std::shared_ptr<const engine::Sprite> icon)
{
    return UiElements::AddIconButton(canvas, name, topRight, position, menuButtonDiameter, std::move(icon),
        UiElements::Accent());
}

}

// Must be built before the menu's buttons: later children draw above earlier ones, so the buttons
// stay in front of this layer and can still be tapped while it is shown.
void BuildMenuBackdrop(engine::Transform* canvas, PlaySceneController& controller)
{
    engine::Image* layer = UiElements::AddBackdrop(canvas, "btnBgMenu", engine::Color::FromRgb(0x0B0C14, 0.6f));
    controller.btnBgMenu = layer->gameObject()->AddComponent<engine::Button>();
    layer->gameObject()->SetActive(false);
}

void BuildMenuButtons(engine::Transform* canvas, PlaySceneController& controller)
{
    controller.btnSetting = AddCornerButton(canvas, "btnSetting", menuCorner, GameArt::Sprite("iconSettings"));
    controller.btnBackSetting = AddCornerButton(canvas, "btnBackSetting", menuCorner, GameArt::Sprite("iconBack"));
    controller.btnBackSetting->gameObject()->SetActive(false);

    // Top to bottom; each item is laid out where the opening menu leaves it, so the
    // column reads the same before and after the first opening.
    const struct {
        const char* name;
        std::shared_ptr<const engine::Sprite> icon;
        engine::Ref<engine::Button> PlaySceneController::*field;
    } items[] = {
        {"btnShare", GameArt::Sprite("iconShare"), &PlaySceneController::btnShare},
        {"btnReset", GameArt::Sprite("iconReset"), &PlaySceneController::btnReset},
        {"btnHome", GameArt::Sprite("iconHome"), &PlaySceneController::btnHome},
        {"btnMusic", GameArt::Sprite("iconMusicOn"), &PlaySceneController::btnMusic},
        {"btnHelp", GameArt::Sprite("iconHelp"), &PlaySceneController::btnHelp},
    };
    float below = 0;
    for (const auto& item : items) {
        below += menuDistance;
        engine::Button* button = AddCornerButton(canvas, item.name, menuCorner - Vector2(0, below), item.icon);
        controller.*item.field = button;
        controller.listRecTransBtn.emplace_back(static_cast<engine::RectTransform*>(button->transform()));
    }
    controller.distance = menuDistance;
    controller.speed = menuSpeed;
    controller.imageMusic = UiElements::IconOf(controller.btnMusic);
    controller.musicOn = GameArt::Sprite("iconMusicOn");
    controller.musicOff = GameArt::Sprite("iconMusicOff");

    // Above the column, so that a reset asked from the open menu shows over it.
    controller.confirmReset = BuildConfirmation(canvas,
        {"confirmReset", resetQuestion, "btnYesReset", "New game", "btnNoReset", "Keep playing"}, &controller,
        &PlaySceneController::BtnYesResetClick, &PlaySceneController::BtnNoResetClick);
    // A click on the help panel closes it where it stays up until closed; built before
    // the menu, the panel is there by now.
    if (controller.help)
        controller.btnCloseHelp = controller.help->AddComponent<engine::Button>();
}

}
