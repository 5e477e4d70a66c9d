#pragma once

#include "platform/engine/loop/PlatformEvent.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position; // screen pixels, origin bottom-left
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The pointer, touches and keys as seen in this frame. Screen positions have their
// origin at the bottom-left corner, as the camera's conversions expect.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    // Whether the key is held down in this frame (a modifier around another key).
    static bool GetKey(KeyCode key);
};

// The state behind Input, owned by the engine and fed from backend events.
//
// On the desktop a touchscreen acts as the mouse: the finger that lands while no
// other touches presses mouse button 0, moves the pointer and releases the button
// when it lifts (a cancelled finger lets go of the button without a release); fingers
// that land meanwhile are touches only. The touches are kept as touches too. Mouse
// events that a backend makes up from the same finger fall on the same frame, and a
// press or release marked twice in a frame is still one press or release.
class InputFrame {
public:
    // Forgets this frame's presses and releases and ends finished touches.
    void BeginFrame();
    void Apply(const PlatformEvent& event, int screenHeight);
    // Whether the first finger drives the mouse (the desktop) or is a touch only (phones).
    void SetTouchAsMouse(bool value)
    {
        if (!value)
            mouseFinger_.reset();
        touchAsMouse_ = value;
    }

    bool MouseDown(int button) const { return Valid(button) && down_[button]; }
    bool MouseHeld(int button) const { return Valid(button) && held_[button]; }
    bool MouseUp(int button) const { return Valid(button) && up_[button]; }
    Vector3 mousePosition() const { return mouse_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool KeyDown(KeyCode key) const { return keysDown_[Index(key)]; }
    bool KeyHeld(KeyCode key) const { return keysHeld_[Index(key)]; }

private:
    static bool Valid(int button) { return button >= 0 && button < 3; }
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    Touch* FindTouch(int fingerId);
    void Press(int button, Vector2 position);
    void Release(int button, Vector2 position);
    void FingerAsMouse(const PlatformEvent& event, Vector2 position);

    std::array<bool, 3> down_{}, held_{}, up_{};
    Vector3 mouse_;
    std::vector<Touch> touches_;
    bool touchAsMouse_ = false;
    // The finger that drives the mouse, while it touches.
    std::optional<int> mouseFinger_;
    static constexpr std::size_t keyCount = static_cast<std::size_t>(KeyCode::RightAlt) + 1;
    std::array<bool, keyCount> keysDown_{}, keysHeld_{};
};

}
