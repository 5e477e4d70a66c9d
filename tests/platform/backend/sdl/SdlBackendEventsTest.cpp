/*
 * Puts hand-made SDL events into SDL's queue and checks the platform events that SdlBackend makes
 * of them. Open builds a headless backend and empties the queue, the Push helpers add raw events
 * in window terms, and Poll has the backend translate what is waiting, in order. Tests compare by
 * index, so stray events must be gone before the first push. The rest covers a termination signal,
 * a resized window and starting without a display.
 */
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/system/Debug.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <csignal>
#include <optional>

namespace engine {
namespace {

using Type = PlatformEvent::Type;

class SdlBackendEventsTest : public ::testing::Test {
protected:
    void Open(int width, int height)
    {
        testing::UseHeadlessSdl();
        backend_.emplace(SdlBackendOptions{"Events test", width, height, false});
        // Left in the queue, these events would come before the pushed ones and shift every index
        // the tests check.
        Poll(); // what the window reports about itself when it opens
    }

    std::vector<PlatformEvent> Poll()
    {
        std::vector<PlatformEvent> events;
        backend_->PollEvents(events);
        return events;
    }

    // Positions are in window pixels, bars included. Motion and button events use different
    // members of SDL's event union, so only the matching one is filled, and the button is ignored
    // for motion. The last argument names the device, by which SDL marks mouse events made from
    // touches.
    static void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        SDL_PushEvent(&event);
    }

    // SDL gives finger positions as parts of the window from 0 to 1, so 0.5 in a window 600 wide
    // is pixel 300. The default touch device is an ordinary one, not the id SDL reserves for the
    // mouse.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    // Sets no modifier keys, so a combination such as Ctrl+Q has to be built by hand.
    static void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }

    // The window id stays 0, so these events reach the tests only as long as the backend does not
    // pick events by window id.
    static void PushWindow(SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }

    // The backend's window (the only one SDL has).
    static SDL_Window* Window()
    {
        // SDL numbers windows from 1 and gives null for an unused id, so trying the first few
        // finds the open one. The limit only ends the search.
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* window = SDL_GetWindowFromID(id))
                return window;
        return nullptr;
    }

    std::optional<SdlBackend> backend_;
};

TEST_F(SdlBackendEventsTest, MousePositionsAreInTheLetterboxedGameScreen)
{
    struct Case {
        int windowWidth, windowHeight;
        int gameWidth, gameHeight;
        float offsetX, offsetY;
    };
    // The game screen keeps the shape of 450 by 800 and is centred. 600 by 800 leaves (600 - 450)
    // / 2 = 75 at each side, 540 by 1200 leaves (1200 - 960) / 2 = 120 above and below, and the
    // last window fits exactly.
    for (const Case c :
        {Case{600, 800, 450, 800, 75, 0}, Case{540, 1200, 540, 960, 0, 120}, Case{540, 960, 540, 960, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        Open(c.windowWidth, c.windowHeight);
        EXPECT_EQ(backend_->screenWidth(), c.gameWidth);
        EXPECT_EQ(backend_->screenHeight(), c.gameHeight);
        EXPECT_EQ(backend_->windowWidth(), c.windowWidth);
        EXPECT_EQ(backend_->windowHeight(), c.windowHeight);

        // In the first case this is window pixel (85, 20), which has to arrive as (10, 20) once
        // the bar is taken off.
        PushMouse(SDL_MOUSEMOTION, static_cast<int>(c.offsetX) + 10, static_cast<int>(c.offsetY) + 20);
        PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.offsetX) + 45, static_cast<int>(c.offsetY) + 80);
        PushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(c.offsetX) + 46, static_cast<int>(c.offsetY) + 81, SDL_BUTTON_RIGHT);
        const auto events = Poll();
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].type, Type::MouseMove);
        EXPECT_FLOAT_EQ(events[0].x, 10);
        EXPECT_FLOAT_EQ(events[0].y, 20);
        EXPECT_EQ(events[1].type, Type::MouseDown);
        EXPECT_EQ(events[1].button, 0);
        EXPECT_FLOAT_EQ(events[1].x, 45);
        EXPECT_FLOAT_EQ(events[1].y, 80);
        EXPECT_EQ(events[2].type, Type::MouseUp);
        // Buttons are renumbered: SDL's left is 1 and becomes 0, its right is 3 and becomes 1.
        EXPECT_EQ(events[2].button, 1);
        backend_.reset();
    }
}

TEST_F(SdlBackendEventsTest, TouchesGetSmallFingerIdsAndMouseTwinsAreDropped)
{
    Open(600, 800);
    // SDL's finger ids can be any number, while the game gets the lowest free one: 7001 becomes 0
    // and 7002 becomes 1. When 7001 lifts, 0 is free again and goes to 7003, and 7002 keeps 1
    // throughout.
    PushFinger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 7002, 0.25f, 0.75f);
    PushFinger(SDL_FINGERUP, 7001, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 7003, 0.5f, 0.25f);
    PushFinger(SDL_FINGERMOTION, 7002, 0.5f, 1.0f);
    PushFinger(SDL_FINGERMOTION, 9999, 0.5f, 0.5f); // never went down
    // The copies SDL can make of each kind as the other.
    PushMouse(SDL_MOUSEBUTTONDOWN, 300, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    // If these twins were let through, one tap or click would reach the game twice, as a touch and
    // as a mouse press.
    PushFinger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);

    const auto events = Poll();
    // Eight events went in. The finger that never went down and the two twins give nothing.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, Type::TouchBegan);
    EXPECT_EQ(events[0].fingerId, 0);
    EXPECT_FLOAT_EQ(events[0].x, 225); // window x 300 less the 75 pixel bar
    EXPECT_FLOAT_EQ(events[0].y, 400);
    EXPECT_EQ(events[1].type, Type::TouchBegan);
    EXPECT_EQ(events[1].fingerId, 1);
    EXPECT_EQ(events[2].type, Type::TouchEnded);
    EXPECT_EQ(events[2].fingerId, 0);
    EXPECT_EQ(events[3].type, Type::TouchBegan);
    EXPECT_EQ(events[3].fingerId, 0) << "a lifted finger's id is given again";
    EXPECT_EQ(events[4].type, Type::TouchMoved);
    EXPECT_EQ(events[4].fingerId, 1);
    EXPECT_FLOAT_EQ(events[4].y, 800);
}

TEST_F(SdlBackendEventsTest, KeysWindowChangesAndQuitBecomePlatformEvents)
{
    Open(540, 960);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE, 1); // auto-repeat
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_z);
    PushKey(SDL_KEYDOWN, SDLK_9);
    PushKey(SDL_KEYDOWN, SDLK_F12);
    PushKey(SDL_KEYDOWN, SDLK_DOWN);
    PushKey(SDL_KEYDOWN, SDLK_TAB);
    PushKey(SDL_KEYDOWN, SDLK_LSHIFT);
    PushKey(SDL_KEYDOWN, SDLK_RSHIFT);
    PushKey(SDL_KEYDOWN, SDLK_LCTRL);
    PushKey(SDL_KEYDOWN, SDLK_RALT);
    // Enter on the keypad arrives as the same key as the main one, Return.
    PushKey(SDL_KEYDOWN, SDLK_KP_ENTER);
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    PushKey(SDL_KEYDOWN, SDLK_CAPSLOCK); // not a key the game knows
    // Minimising pauses the game and restoring resumes it, but a restore counts only while the
    // game is paused.
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_RESTORED); // from maximised: no second resume
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    const auto events = Poll();
    // Three of the 21 pushed events have no entry here: the auto-repeat, Caps Lock and the second
    // restore. Events that are not about keys carry KeyCode::None.
    const std::vector<std::pair<Type, KeyCode>> expected{{Type::KeyDown, KeyCode::Escape}, {Type::KeyUp, KeyCode::Escape},
        {Type::KeyDown, KeyCode::Z}, {Type::KeyDown, KeyCode::Alpha9}, {Type::KeyDown, KeyCode::F12},
        {Type::KeyDown, KeyCode::DownArrow}, {Type::KeyDown, KeyCode::Tab}, {Type::KeyDown, KeyCode::LeftShift},
        {Type::KeyDown, KeyCode::RightShift}, {Type::KeyDown, KeyCode::LeftControl}, {Type::KeyDown, KeyCode::RightAlt},
        {Type::KeyDown, KeyCode::Return}, {Type::KeyDown, KeyCode::Space}, {Type::Pause, KeyCode::None},
        {Type::Resume, KeyCode::None}, {Type::FocusLost, KeyCode::None}, {Type::FocusGained, KeyCode::None},
        {Type::Quit, KeyCode::None}};
    // Stops the test on a wrong count, so the loop can't read past the end of the shorter list.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].first) << i;
        EXPECT_EQ(events[i].key, expected[i].second) << i;
    }
}

TEST_F(SdlBackendEventsTest, CtrlQAsksToQuitAndQAloneIsAKey)
{
    Open(540, 960);
    PushKey(SDL_KEYDOWN, SDLK_q);
    SDL_Event ctrlQ{};
    ctrlQ.type = SDL_KEYDOWN;
    ctrlQ.key.keysym.sym = SDLK_q;
    // With Ctrl held the key press turns into Quit and is not reported as a key as well, so two
    // presses give two events.
    ctrlQ.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&ctrlQ);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::Q);
    EXPECT_EQ(events[1].type, Type::Quit);
}

TEST_F(SdlBackendEventsTest, TerminationSignalAsksToQuit)
{
    Open(540, 960);
    // The backend has to be open by now: under the default action SIGTERM would end the test
    // process. The handler has run when raise returns, so the next Poll sees the request.
    std::raise(SIGTERM);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::Quit);
}

TEST_F(SdlBackendEventsTest, ResizingTheWindowRefitsTheGameScreen)
{
    Open(540, 960);
    SDL_SetWindowSize(Window(), 800, 800);
    const auto events = Poll();
    // Searched by type, as a size change can bring other events with it.
    const auto resize = std::find_if(events.begin(), events.end(),
        [](const PlatformEvent& e) { return e.type == Type::Resize; });
    ASSERT_NE(resize, events.end());
    // A square window of 800 leaves room for a game screen of 450 by 800. The event reports that
    // screen, while windowWidth gives the full 800.
    EXPECT_EQ(resize->width, 450);
    EXPECT_EQ(resize->height, 800);
    EXPECT_EQ(backend_->screenWidth(), 450);
    EXPECT_EQ(backend_->windowWidth(), 800);
}

TEST(SdlBackendStartTest, WithoutADisplayItSaysSo)
{
    SdlBackendOptions needsDisplay;
    needsDisplay.needsDisplay = true;
    // The invisible driver, asked for, is a display.
    testing::UseHeadlessSdl();
    EXPECT_NO_THROW(SdlBackend{needsDisplay});

    // Nothing asked for and no display: SDL would quietly draw offscreen.
    SDL_ResetHints();
    std::map<std::string, std::string> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name)) {
            // The value is copied before the variable is removed, because the pointer from getenv
            // may not outlive that.
            saved[name] = value;
            unsetenv(name);
        }
    // An EXPECT check lets the test go on after a failure, so the environment is put back below in
    // either case.
    EXPECT_THROW(SdlBackend{needsDisplay}, NoDisplayError);
    for (const auto& [name, value] : saved)
        setenv(name.c_str(), value.c_str(), 1);

    // A driver that does not start.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "nosuchdriver", SDL_HINT_OVERRIDE);
    try {
        SdlBackend backend;
        FAIL() << "a backend opened without a video driver";
    } catch (const NoDisplayError& error) {
        // Finding the text at position 0 means that the message starts with it. What follows may
        // differ.
        EXPECT_EQ(std::string(error.what()).rfind("No display", 0), 0u) << error.what();
    }
    // Later tests in this process would otherwise ask for the driver that does not exist.
    SDL_ResetHints();
}

}
}
