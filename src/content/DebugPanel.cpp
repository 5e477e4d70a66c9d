/*
 * Assembles the on-screen log tools from plain interface parts and hands them to one UILog
 * component, which runs them. BuildDebugPanel creates the parts as children of the canvas, back to
 * front, and adds no click handlers itself: the pointers stored in UILog's fields are the link
 * between the parts and their behaviour. AddToggle makes the two switches, both starting off.
 */
#include "content/DebugPanel.h"

#include "content/UiElements.h"
#include "content/art/GameArt.h"
#include "debug/UILog.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"

#include <string>

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

const engine::Color panelColor = engine::Color::FromRgb(0x1A1B26, 0.9f);
const engine::Color textColor = engine::Color::FromRgb(0xC0CAF5);

// A switch drawn as a labelled box with a check mark that shows while it is on.
engine::Toggle* AddToggle(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
    const std::string& label)
{
    engine::Image* box = UiElements::AddPanel(parent, name, anchor, position, {420, 110}, UiElements::Accent());
    UiElements::AddFillingText(box->gameObject(), label, 40, UiElements::Ink());
    GameObject* mark = UiElements::Add(box->transform(), "Checkmark", {0, 0.5f}, {40, 0}, {50, 50});
    auto* check = mark->AddComponent<engine::Image>();
    check->color = engine::Color::FromRgb(0x9ECE6A);
    // The mark lies over the box, so it must not take the pointer: a tap on it has to reach the
    // box, whose object holds the toggle.
    check->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

}

UILog* BuildDebugPanel(engine::Transform* canvas, const DebugPanelPlacement& placement)
{
    // The log panel first, so that the switches stay in sight over it.
    GameObject* logPanel = UiElements::Add(canvas, "LogPanel", {0.5f, 0}, {0, 420}, {1000, 760});
    auto* panelImage = logPanel->AddComponent<engine::Image>();
    panelImage->sprite = GameArt::Sprite("panel");
    panelImage->type = engine::Image::Type::Sliced;
    panelImage->color = panelColor;
    // The panel covers 1000 by 760 units, so its background lets clicks through to what lies
    // behind it.
    panelImage->raycastTarget = false;
    engine::Text* textLog = UiElements::AddFillingText(logPanel, "", 30, textColor);
    textLog->alignment = engine::TextAnchor::UpperLeft;
    // The text stretches with its parent, so a negative size is an inset: 960 by 720 inside 1000
    // by 760, a margin of 20 on each side.
    static_cast<engine::RectTransform*>(textLog->transform())->sizeDelta = {-40, -40};
    logPanel->SetActive(false);

    // The hidden tap target: it catches the pointer but draws nothing.
    GameObject* corner = UiElements::Add(canvas, "ShowDebugButton", {0, 1}, {100, -100}, {200, 200});
    corner->AddComponent<engine::Image>()->color = engine::Color::clear();
    auto* showDebugButton = corner->AddComponent<engine::Button>();

    engine::Toggle* debugToggle = AddToggle(canvas, "DebugToggle", placement.anchor, placement.debugToggle, "Debug mode");
    engine::Toggle* showLogPanel = AddToggle(canvas, "ShowLogPanelToggle", placement.anchor, placement.logToggle,
        "Log panel");
    engine::Button* send = UiElements::AddTextButton(canvas, "SendDebugButton", placement.anchor, placement.sendButton,
        {420, 110}, "Send log", UiElements::Accent());

    auto* panel = GameObject::Create("UILog")->AddComponent<UILog>();
    panel->showDebugButton = showDebugButton;
    panel->debugToggle = debugToggle;
    panel->sendDebugButton = send;
    panel->showLogPanelToggle = showLogPanel;
    panel->logPanel = logPanel;
    panel->textLog = textLog;
    // This assignment replaces the list, so a screen must append its own objects after the call
    // returns, as BuildDebugScene does. The debug-mode switch is not in the group; UILog gets it
    // through debugToggle alone.
    panel->debugGroup = {showLogPanel->gameObject(), send->gameObject()};
    return panel;
}

}
