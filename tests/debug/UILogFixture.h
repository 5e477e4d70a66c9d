/*
 * Builds a complete debug panel for tests and keeps static state from leaking between them.
 * UseSettings has to come before the steps that depend on the settings; NewPanel then creates and
 * wires the objects inside one engine build and returns the panel, which its game object owns. The
 * group helpers read back whether the debug-only objects are switched on.
 */
#pragma once

#include "core/GameSettings.h"
#include "debug/UILog.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineTest.h"

#include <string>

// A screen with a debug panel wired as an authored screen would have it: a canvas
// with the hidden button, the two toggles, the send button, the log panel and its
// text, and two debug-only objects.
class UILogFixture : public EngineTest {
protected:
    UILogFixture() { UILog::events.clear(); }
    ~UILogFixture() override
    {
        // The line list is static and outlives the panel, so lines left here would show up in a
        // later test.
        UILog::events.clear();
        // The current settings are global too: an unlock count changed by one test would otherwise
        // hold for the next.
        GameSettings::SetCurrent(GameSettings::BuiltIn());
    }

    static void UseSettings(const std::string& json)
    {
        // Starts from the built-in settings on each call, so overrides from an earlier call do not
        // add up.
        GameSettings::SetCurrent(GameSettings::BuiltIn().With(json).Value().settings);
    }

    // Builds the panel; the hook changes its fields before it wakes up.
    UILog* NewPanel(const std::function<void(UILog&)>& configure = {})
    {
        UILog* panel = nullptr;
        engine.Build([&] {
            engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::Transform* root = canvas->transform();
            panel = engine::GameObject::Create("UILog")->AddComponent<UILog>();
            panel->showDebugButton = engine::GameObject::CreateUI("ShowDebug", root)->AddComponent<engine::Button>();
            panel->debugToggle = engine::GameObject::CreateUI("DebugToggle", root)->AddComponent<engine::Toggle>();
            panel->sendDebugButton = engine::GameObject::CreateUI("SendDebug", root)->AddComponent<engine::Button>();
            panel->showLogPanelToggle = engine::GameObject::CreateUI("ShowLogPanel", root)->AddComponent<engine::Toggle>();
            // Starts the switch off, to match the inactive log panel below, without raising its
            // change event.
            panel->showLogPanelToggle->SetIsOnWithoutNotify(false);
            engine::GameObject* logPanel = engine::GameObject::CreateUI("LogPanel", root);
            auto* rect = static_cast<engine::RectTransform*>(logPanel->transform());
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            panel->logPanel = logPanel;
            panel->textLog = engine::GameObject::CreateUI("TextLog", logPanel->transform())->AddComponent<engine::Text>();
            logPanel->SetActive(false);
            // The empty slot in the middle checks that the panel steps over null entries; the
            // helpers below therefore look at slots 0 and 2.
            panel->debugGroup = {engine::GameObject::Create("DebugOnlyA"), nullptr,
                engine::GameObject::Create("DebugOnlyB")};
            if (configure)
                configure(*panel);
        });
        return panel;
    }

    static bool GroupShown(const UILog& panel)
    {
        return panel.debugGroup[0]->activeSelf() && panel.debugGroup[2]->activeSelf();
    }
    // Not the opposite of GroupShown: with one object on and the other off, both return false.
    static bool GroupHidden(const UILog& panel)
    {
        return !panel.debugGroup[0]->activeSelf() && !panel.debugGroup[2]->activeSelf();
    }
};
