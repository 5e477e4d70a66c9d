// The engine running on the window backend: what the game sees of the window's focus
// and of a touchscreen.
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/input/Input.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Notes the focus notifications and, each frame, what button 0 of the mouse did.
class Watcher : public Component {
    ENGINE_COMPONENT(Watcher)
public:
    std::vector<std::string>* journal = nullptr;
    void OnApplicationFocus(bool focused) override { journal->push_back(focused ? "focus" : "blur"); }
    void Update() override
    {
        if (Input::GetMouseButtonDown(0))
            journal->push_back("press at " + Where());
        if (Input::GetMouseButtonUp(0))
            journal->push_back("release at " + Where());
    }

private:
    static std::string Where()
    {
        const Vector3 at = Input::mousePosition();
        return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    }
};

// A 540 x 960 window (the whole of it is the game's screen) with a watcher in it.
class SdlEngineTest : public ::testing::Test {
protected:
    SdlEngineTest()
    {
        Debug::SetEcho(false);
        testing::UseHeadlessSdl();
        backend = std::make_unique<SdlBackend>(SdlBackendOptions{"Engine test", 540, 960, false});
        engine = std::make_unique<Engine>(*backend);
        GameObject::Create("Watcher")->AddComponent<Watcher>()->journal = &journal;
    }

    static void PushWindow(SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }

    // A finger at a point of the window (0..1 across and down) and, as SDL makes when
    // asked to, its mouse twin.
    static void PushFingerWithTwin(Uint32 fingerType, float x, float y)
    {
        SDL_Event finger{};
        finger.type = fingerType;
        finger.tfinger.touchId = 1;
        finger.tfinger.fingerId = 42;
        finger.tfinger.x = x;
        finger.tfinger.y = y;
        SDL_PushEvent(&finger);
        SDL_Event twin{};
        twin.type = fingerType == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        twin.button.which = SDL_TOUCH_MOUSEID;
        twin.button.button = SDL_BUTTON_LEFT;
        twin.button.x = static_cast<int>(x * 540);
        twin.button.y = static_cast<int>(y * 960);
        SDL_PushEvent(&twin);
    }

    std::vector<std::string> journal;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Engine> engine;
};

using Lines = std::vector<std::string>;

TEST_F(SdlEngineTest, TheFirstFrameBringsOneFocusThenTheWindowsOwnChanges)
{
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED); // as a window manager focuses a new window
    engine->Step(1.0 / 60);
    EXPECT_EQ(journal, (Lines{"focus"}));
    engine->Step(1.0 / 60);
    EXPECT_EQ(journal, (Lines{"focus"}));

    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine->Step(1.0 / 60);
    EXPECT_EQ(journal, (Lines{"focus", "blur", "focus"}));
}

TEST_F(SdlEngineTest, AFingerOnTheDesktopIsOneMousePressAndRelease)
{
    engine->application().platform = RuntimePlatform::LinuxPlayer;
    engine->Step(1.0 / 60);
    journal.clear();
    PushFingerWithTwin(SDL_FINGERDOWN, 0.25f, 0.75f);
    engine->Step(1.0 / 60);
    EXPECT_EQ(Input::touchCount(), 1);
    PushFingerWithTwin(SDL_FINGERUP, 0.5f, 0.5f);
    engine->Step(1.0 / 60);
    engine->Step(1.0 / 60);
    // Positions from the bottom-left, as the engine gives them.
    EXPECT_EQ(journal, (Lines{"press at 135,240", "release at 270,480"}));
}

TEST_F(SdlEngineTest, AFingerOnAPhoneIsATouchOnly)
{
    engine->application().platform = RuntimePlatform::Android;
    engine->Step(1.0 / 60);
    journal.clear();
    PushFingerWithTwin(SDL_FINGERDOWN, 0.25f, 0.75f);
    engine->Step(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(135, 240));
    PushFingerWithTwin(SDL_FINGERUP, 0.5f, 0.5f);
    engine->Step(1.0 / 60);
    EXPECT_TRUE(journal.empty());
}

}
}
