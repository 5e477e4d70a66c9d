/*
 * Sets up a small screen around the debug panel, with buttons that feed the log. BuildDebugScene
 * makes the camera and canvas, then the panel, then three buttons that join the panel's
 * debugGroup, so the panel has to exist before them. The click handlers call UILog's static
 * functions and need no pointer to the panel.
 */
#include "content/DebugScene.h"

#include "content/DebugPanel.h"
#include "content/UiElements.h"
#include "debug/UILog.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/objects/GameObject.h"

#include <memory>
#include <string>
#include <thread>

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

const engine::Color textColor = engine::Color::FromRgb(0xC0CAF5);

engine::Button* AddButton(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
    const std::string& label)
{
    return UiElements::AddTextButton(parent, name, anchor, position, {420, 110}, label, UiElements::Accent());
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

    // From the top middle the three controls go down in steps of 140; at a height of 110 that
    // leaves gaps of 30. The buttons below keep the same step.
    UILog* panel = BuildDebugPanel(canvas, {{0.5f, 1}, {0, -480}, {0, -620}, {0, -760}});
    engine::Button* logLine = AddButton(canvas, "LogLineButton", {0.25f, 1}, {0, -900}, "Log a line");
    engine::Button* logError = AddButton(canvas, "LogErrorButton", {0.75f, 1}, {0, -900}, "Log an error");
    engine::Button* logWorker = AddButton(canvas, "LogFromWorkerButton", {0.5f, 1}, {0, -1040}, "Log from a worker");
    for (engine::Button* button : {logLine, logError, logWorker})
        panel->debugGroup.emplace_back(button->gameObject());

    // The screen's own try-out buttons.
    auto lines = std::make_shared<int>(0);
    logLine->onClick.AddListener([lines] { UILog::Log("Line " + std::to_string(++*lines)); });
    logError->onClick.AddListener([] { UILog::LogError("Something failed"); });
    // The press waits for the worker to finish, so UILog::Log must not itself wait for the frame
    // thread, or both would hang.
    logWorker->onClick.AddListener([] { std::thread([] { UILog::Log("Hello from a worker thread"); }).join(); });
}

}
