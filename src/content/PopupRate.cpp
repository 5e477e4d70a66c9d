/*
 * Builds the rating popup once as a template: a root stretched over its parent, a backdrop, then a
 * panel with the labels, stars and choices. PopupRateScript sits on the root and receives the
 * buttons through its fields. The stars are written through an array of pointers to those fields,
 * which has to be filled before ShowChosenStars reads it. On desktop platforms that step adds a
 * RatingStar to each star; elsewhere the stars keep the one lit colour.
 */
#include "content/PopupRate.h"

#include "content/RatingStar.h"
#include "content/UiElements.h"
#include "content/art/GameArt.h"
#include "content/art/TilePalette.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/system/Application.h"
#include "screens/PopupRateScript.h"

#include <array>
#include <string>

namespace content {

namespace {

const engine::Color dimColor = engine::Color::FromRgb(0x0B0D18, 0.72f);
const engine::Color softColor = engine::Color::FromRgb(0xA9B1D6);
const engine::Color starColor = TileColor(1024);
// Tall enough to cover the home screen's button captions whole: an edge through
// them would cut their words.
constexpr float panelHeight = 1000;
const engine::Color unlitStarColor = engine::Color::FromRgb(0x5A6084);
const engine::Color closeColor = engine::Color::FromRgb(0xF7768E);

// The box is 1.6 times the font size high, so the 72 title gets about 115 units and the 48
// question about 77.
engine::Text* AddLabel(engine::Transform* parent, const std::string& name, engine::Vector2 position,
    const std::string& value, int fontSize, engine::Color color)
{
    engine::GameObject* object = UiElements::Add(parent, name, {0.5f, 1}, position, {820, fontSize * 1.6f});
    return UiElements::AddFillingText(object, value, fontSize, color);
}

// Both choices are placed at the same spot near the panel's foot and start hidden, so they are
// meant to be shown one at a time; together they would cover each other.
engine::Button* AddChoice(engine::Transform* panel, const std::string& name, const std::string& label, engine::Color color)
{
    engine::Button* button = UiElements::AddTextButton(panel, name, {0.5f, 0}, {0, 140}, {640, 150}, label, color);
    button->gameObject()->GetComponentInChildren<engine::Text>()->fontSize = 56;
    button->gameObject()->SetActive(false);
    return button;
}

// On the desktop a click on a star lights it and those before it and dims the rest,
// so that the popup shows the rating the player chose.
void ShowChosenStars(const std::array<engine::Ref<engine::Button>*, 5>& stars)
{
    // Collected in a pass of its own because each star is given the whole set, including the stars
    // after it.
    std::array<engine::Ref<engine::Image>, 5> faces;
    for (std::size_t i = 0; i < stars.size(); ++i)
        faces[i] = (*stars[i])->gameObject()->GetComponent<engine::Image>();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::Button* button = stars[i]->Get();
        auto* star = button->gameObject()->AddComponent<RatingStar>();
        star->faces = faces;
        // The index counts from 0 and the rating from 1: the third star has i = 2 and lights 3
        // faces.
        star->count = static_cast<int>(i) + 1;
        star->lit = starColor;
        star->unlit = unlitStarColor;
    }
}

}

engine::GameObject* BuildPopupRateTemplate()
{
    engine::GameObject* popup = engine::GameObject::CreateUIAsset("PopupRate");
    auto* rect = static_cast<engine::RectTransform*>(popup->transform());
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    engine::Transform* root = popup->transform();

    UiElements::AddBackdrop(root, "Backdrop", dimColor);
    engine::Transform* panel =
        UiElements::AddPanel(root, "Panel", {0.5f, 0.5f}, {0, 0}, {940, panelHeight}, boardPlateColor)->transform();
    AddLabel(panel, "Title", {0, -120}, "Rate Ombrel", 72, engine::Color::white());
    AddLabel(panel, "Question", {0, -230}, "How do you like it?", 48, softColor);

    auto* rate = popup->AddComponent<PopupRateScript>();
    const std::array stars{&rate->btn01, &rate->btn02, &rate->btn03, &rate->btn04, &rate->btn05};
    constexpr float starStep = 168;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Subtracting 2 puts the middle star at 0: the five land at -336, -168, 0, 168 and 336.
        // With a diameter of 150, the step of 168 leaves 18 between them.
        const float x = (static_cast<float>(i) - 2) * starStep;
        *stars[i] = UiElements::AddIconButton(panel, "btn0" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 0}, 150,
            GameArt::Sprite("iconStar"), starColor);
    }
    if (engine::IsDesktopPlatform(engine::Application::platform()))
        ShowChosenStars(stars);
    rate->btnFeedback = AddChoice(panel, "btnFeedback", "Send feedback", UiElements::Accent());
    rate->btnSubmit = AddChoice(panel, "btnSubmit", "Rate in the store", TileColor(1));
    rate->btnClose = UiElements::AddIconButton(panel, "btnClose", {1, 1}, {-80, -80}, 110, GameArt::Sprite("iconClose"),
        closeColor);
    return popup;
}

}
