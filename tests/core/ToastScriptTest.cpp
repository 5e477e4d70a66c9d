/*
 * Shows toasts on the headless backend and steps the engine by hand to see when they vanish. The
 * fixture builds an inactive toast with a life of one second; Show activates it and sets its text,
 * and the passing frames or Hide deactivate it. Visibility is read from the object's own active
 * flag.
 */
#include "core/ToastScript.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"

#include <gtest/gtest.h>

namespace {

class ToastScriptTest : public ::testing::Test {
protected:
    ToastScriptTest()
    {
        engine::Debug::SetEcho(false);
        engine::GameObject* object = engine::GameObject::CreateUI("Toast");
        toast = object->AddComponent<ToastScript>();
        toast->text = object->AddComponent<engine::Text>();
        toast->timeAlive = 1;
        // Starts hidden, so the visible state seen after Show can come from Show alone.
        object->SetActive(false);
    }

    bool visible() const { return toast->gameObject()->activeSelf(); }
    // Frames are at most a third of a second: pass the time in quarters.
    void Wait(int quarters)
    {
        for (int i = 0; i < quarters; ++i)
            engine.Step(0.25);
    }

    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    ToastScript* toast = nullptr;
};

TEST_F(ToastScriptTest, ToastShowsItsMessageForItsTime)
{
    toast->Show("Saved");
    EXPECT_TRUE(visible());
    EXPECT_EQ(toast->text->text, "Saved");

    // Three quarters make 0.75 s, short of the one-second life; the fourth completes it.
    Wait(3);
    EXPECT_TRUE(visible());
    Wait(1);
    EXPECT_FALSE(visible());
}

TEST_F(ToastScriptTest, ToastShownAgainTakesTheNewTextAndGoesWithTheFirstTimer)
{
    toast->Show("first");
    Wait(2);
    toast->Show("second");
    EXPECT_EQ(toast->text->text, "second");

    // The second Show came at 0.5 s. This frame ends at 0.75 s and the next at 1 s, where the
    // first timer hides the toast, half a second before the second would.
    Wait(1);
    EXPECT_TRUE(visible());
    Wait(1);
    EXPECT_FALSE(visible());

    // Hiding ended the second timer too: a new toast lasts its full time.
    toast->Show("third");
    // A second timer still running would fire at 1.5 s, half a second into this toast, and fail
    // the check after this wait.
    Wait(3);
    EXPECT_TRUE(visible());
    Wait(1);
    EXPECT_FALSE(visible());
}

TEST_F(ToastScriptTest, HideTakesTheToastAwayAtOnce)
{
    toast->Show("Saved");
    toast->Hide();
    EXPECT_FALSE(visible());
}

}
