/*
 * Shows and hides a panel and checks that it moves to its parent's origin while shown and returns
 * to its authored place when hidden. It does so for a panel authored active and for one authored
 * inactive, in one engine, so the second must take over as the active screen from the first.
 */
#include "screens/UIScreen.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

#include <gtest/gtest.h>

namespace {

class UIScreenTest : public ::testing::Test {
protected:
    UIScreenTest() { engine::Debug::SetEcho(false); }

    // A panel authored away from its parent's origin.
    UIScreen* Panel(const char* name, bool authoredActive)
    {
        // The position and active state are set before the UIScreen is added, so the component
        // meets the panel as a designer would have left it.
        engine::GameObject* object = engine::GameObject::Create(name, menu->transform());
        object->transform()->localPosition = engine::Vector3(0, -2000, 0);
        object->SetActive(authoredActive);
        return object->AddComponent<UIScreen>();
    }

    // Members are built in this order and it matters: the engine takes the backend, and the menu
    // object is created once the engine exists.
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    engine::GameObject* menu = engine::GameObject::Create("Menu");
};

TEST_F(UIScreenTest, ShownPanelSitsAtItsParentsOriginAndHiddenGoesBackWhereAuthored)
{
    const bool authoredActive[] = {true, false};
    for (const bool active : authoredActive) {
        SCOPED_TRACE(active ? "authored active" : "authored inactive");
        UIScreen* panel = Panel("Settings", active);

        panel->Show(true);
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_TRUE(panel->transform()->localPosition == engine::Vector3::zero());
        EXPECT_EQ(UIScreen::screenActive.Get(), panel);

        panel->Show(false);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_TRUE(panel->transform()->localPosition == engine::Vector3(0, -2000, 0));
        // Hiding does not clear screenActive; it still names the last panel shown.
        EXPECT_EQ(UIScreen::screenActive.Get(), panel);
    }
}

}
