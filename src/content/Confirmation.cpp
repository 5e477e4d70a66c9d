/*
 * Builds a yes/no dialog over the canvas from the names and labels it is given and returns it
 * hidden. The caller gets the root to show and the two buttons to attach its actions to; none are
 * attached here.
 */
#include "content/Confirmation.h"

#include "content/UiElements.h"
#include "content/art/TilePalette.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

namespace {

const engine::Color dimColor = engine::Color::FromRgb(0x0B0D18, 0.72f);
const engine::Color noColor = engine::Color::FromRgb(0xA9B1D6);

}

ConfirmationParts BuildConfirmationParts(engine::Transform* canvas, const ConfirmationText& text)
{
    engine::GameObject* root = UiElements::AddBackdrop(canvas, text.name, dimColor)->gameObject();
    engine::Image* panel = UiElements::AddPanel(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {900, 520},
        boardPlateColor);
    engine::GameObject* question = UiElements::Add(panel->transform(), "Question", {0.5f, 1}, {0, -150}, {800, 200});
    UiElements::AddFillingText(question, text.question, 64, engine::Color::white());

    // Wide enough for a two-word answer ("Keep playing") on one line.
    const engine::Vector2 buttonSize{400, 150};
    // The offsets -220 and 220 put the buttons 440 apart; at 400 wide that leaves a gap of 40, and
    // together they take 840 of the panel's 900.
    engine::Button* yesButton = UiElements::AddTextButton(panel->transform(), text.yesName, {0.5f, 0}, {-220, 120},
        buttonSize, text.yesLabel, UiElements::Accent());
    engine::Button* noButton = UiElements::AddTextButton(panel->transform(), text.noName, {0.5f, 0}, {220, 120}, buttonSize,
        text.noLabel, noColor);
    for (engine::Button* button : {yesButton, noButton})
        button->gameObject()->GetComponentInChildren<engine::Text>()->fontSize = 56;

    root->SetActive(false);
    // Filled by position, and both buttons have the same type, so swapping them would compile and
    // reverse the answers.
    return {root, yesButton, noButton};
}

}
