/*
 * Presses keys on a fake backend and checks when FullScreenKeys switches between window and full
 * screen. Each switch must make one request to the backend and store the choice in PlayerPrefs.
 * Other keys, a key held down and phone platforms must do neither.
 */
#include "screens/FullScreenKeys.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "support/EngineTest.h"

#include <vector>

using engine::KeyCode;

namespace {

class FullScreenKeysTest : public EngineTest {
protected:
    FullScreenKeysTest() { engine::GameObject::Create("FullScreenKeys")->AddComponent<FullScreenKeys>(); }

    // Presses the key over two frames, with the modifier (if any) held around it.
    void Press(KeyCode key, KeyCode modifier = KeyCode::None)
    {
        // The modifier goes down before the key and comes up after it, so it is held in the frame
        // that sees the press. The last frame runs with all keys up, which makes the next call a
        // new press.
        if (modifier != KeyCode::None)
            backend.KeyDown(modifier);
        backend.KeyDown(key);
        Frames(1);
        backend.KeyUp(key);
        if (modifier != KeyCode::None)
            backend.KeyUp(modifier);
        Frames(1);
    }

    // The default of -1 differs from both stored values, 0 and 1, and so means that no choice was
    // saved.
    int StoredFullScreen() { return engine::PlayerPrefs::GetInt(FullScreenKeys::fullScreenKey, -1); }
};

TEST_F(FullScreenKeysTest, F11AndAltEnterSwitchAndTheChoiceIsKept)
{
    struct Case {
        KeyCode key;
        KeyCode modifier;
        bool fullScreen;
    };
    // The rows run in order on one window, so each expected state builds on the row before: F11
    // turns full screen on, and the next F11 turns it off.
    const Case cases[] = {
        {KeyCode::F11, KeyCode::None, true}, {KeyCode::F11, KeyCode::None, false},
        {KeyCode::Return, KeyCode::LeftAlt, true}, {KeyCode::Return, KeyCode::RightAlt, false},
        {KeyCode::Return, KeyCode::None, false},      // Enter alone is the buttons'
        {KeyCode::Return, KeyCode::LeftShift, false}, // and so is Shift+Enter
        {KeyCode::F1, KeyCode::None, false},          // the help's
        {KeyCode::F11, KeyCode::LeftAlt, true},       // F11 whatever is held
    };
    int requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        const bool before = backend.fullScreen();
        Press(c.key, c.modifier);
        EXPECT_EQ(backend.fullScreen(), c.fullScreen);
        // A press that leaves the state alone must not ask the backend again, so the count grows
        // only on a change.
        if (before != c.fullScreen)
            ++requests;
        EXPECT_EQ(backend.fullScreenRequests(), requests) << "one request a press";
        if (requests > 0) {
            EXPECT_EQ(StoredFullScreen(), c.fullScreen ? 1 : 0);
        }
    }
}

TEST_F(FullScreenKeysTest, AHeldKeySwitchesOnce)
{
    backend.KeyDown(KeyCode::F11);
    // Five frames with the key down; switching in each frame it is held would give five requests.
    Frames(5);
    backend.KeyUp(KeyCode::F11);
    Frames(1);
    EXPECT_TRUE(backend.fullScreen());
    EXPECT_EQ(backend.fullScreenRequests(), 1);
}

TEST_F(FullScreenKeysTest, PhonesHaveNoFullScreenSwitch)
{
    for (const auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer}) {
        engine.application().platform = platform;
        Press(KeyCode::F11);
        Press(KeyCode::Return, KeyCode::LeftAlt);
    }
    EXPECT_EQ(backend.fullScreenRequests(), 0);
    // Nothing may be stored either, or a phone would keep a choice its player never made.
    EXPECT_EQ(StoredFullScreen(), -1);
}

}
