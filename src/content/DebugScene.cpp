#include "content/DebugScene.h"

#include "content/UiElements.h"
#include "content/art/UiArt.h"
#include "debug/UILog.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

#include <memory>
#include <string>
#include <thread>

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

const engine::Color panelColor = engine::Color::FromRgb(0x1A1B26, 0.9f);
const engine::Color buttonColor = engine::Color::FromRgb(0x7AA2F7);
const engine::Color textColor = engine::Color::FromRgb(0xC0CAF5);

// A labelled box, the face of a button or a switch.
GameObject* AddBox(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
    const std::string& label)
{
    GameObject* object = UiElements::Add(parent, name, anchor, position, {420, 110});
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = PanelSprite();
    image->type = engine::Image::Type::Sliced;
    image->color = buttonColor;
    UiElements::AddFillingText(object, label, 40, engine::Color::FromRgb(0x1A1B26));
    return object;
}

GameObject* AddButton(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
    const std::string& label)
{
    GameObject* object = AddBox(parent, name, anchor, position, label);
    object->AddComponent<engine::Button>();
    return object;
}

// A switch drawn as a box with a check mark that shows while it is on.
engine::Toggle* AddToggle(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
    const std::string& label, bool isOn)
{
    GameObject* object = AddBox(parent, name, anchor, position, label);
    GameObject* mark = UiElements::Add(object->transform(), "Checkmark", {0, 0.5f}, {40, 0}, {50, 50});
    auto* check = mark->AddComponent<engine::Image>();
    check->color = engine::Color::FromRgb(0x9ECE6A);
    check->raycastTarget = false;
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

}

void BuildDebugScene()
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->localPosition = {0, 0, -10};
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = engine::Color::FromRgb(0x24283B);

    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Transform* canvas = canvasObject->transform();

    GameObject* hint = UiElements::Add(canvas, "Hint", {0.5f, 1}, {0, -300}, {1000, 200});
    UiElements::AddFillingText(hint, "Tap the top-left corner to unlock debug mode", 40, textColor);

    // The hidden tap target: it catches the pointer but draws nothing.
    GameObject* corner = UiElements::Add(canvas, "ShowDebugButton", {0, 1}, {100, -100}, {200, 200});
    corner->AddComponent<engine::Image>()->color = engine::Color::clear();
    auto* showDebugButton = corner->AddComponent<engine::Button>();

    engine::Toggle* debugToggle = AddToggle(canvas, "DebugToggle", {0.5f, 1}, {0, -480}, "Debug mode", false);
    engine::Toggle* showLogPanel = AddToggle(canvas, "ShowLogPanelToggle", {0.5f, 1}, {0, -620}, "Log panel", false);
    GameObject* send = AddButton(canvas, "SendDebugButton", {0.5f, 1}, {0, -760}, "Send log");
    GameObject* logLine = AddButton(canvas, "LogLineButton", {0.25f, 1}, {0, -900}, "Log a line");
    GameObject* logError = AddButton(canvas, "LogErrorButton", {0.75f, 1}, {0, -900}, "Log an error");
    GameObject* logWorker = AddButton(canvas, "LogFromWorkerButton", {0.5f, 1}, {0, -1040}, "Log from a worker");

    GameObject* logPanel = UiElements::Add(canvas, "LogPanel", {0.5f, 0}, {0, 420}, {1000, 760});
    auto* panelImage = logPanel->AddComponent<engine::Image>();
    panelImage->sprite = PanelSprite();
    panelImage->type = engine::Image::Type::Sliced;
    panelImage->color = panelColor;
    panelImage->raycastTarget = false;
    engine::Text* textLog = UiElements::AddFillingText(logPanel, "", 30, textColor);
    textLog->alignment = engine::TextAnchor::UpperLeft;
    static_cast<engine::RectTransform*>(textLog->transform())->sizeDelta = {-40, -40};
    logPanel->SetActive(false);

    auto* panel = GameObject::Create("UILog")->AddComponent<UILog>();
    panel->showDebugButton = showDebugButton;
    panel->debugToggle = debugToggle;
    panel->sendDebugButton = send->GetComponent<engine::Button>();
    panel->showLogPanelToggle = showLogPanel;
    panel->logPanel = logPanel;
    panel->textLog = textLog;
    panel->debugGroup = {send, logLine, logError, logWorker};

    // The screen's own try-out buttons.
    auto lines = std::make_shared<int>(0);
    logLine->GetComponent<engine::Button>()->onClick.AddListener(
        [lines] { UILog::Log("Line " + std::to_string(++*lines)); });
    logError->GetComponent<engine::Button>()->onClick.AddListener([] { UILog::LogError("Something failed"); });
    logWorker->GetComponent<engine::Button>()->onClick.AddListener(
        [] { std::thread([] { UILog::Log("Hello from a worker thread"); }).join(); });
}

}
