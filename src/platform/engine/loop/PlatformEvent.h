#pragma once

namespace engine {

// The keys laid out by kind, one kind a line.
// clang-format off
enum class KeyCode {
    None, Escape, Return, Space, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt,
    RightAlt // the last key: InputFrame sizes its tables by it
};
// clang-format on

// What a backend reports between two frames. Screen positions are in pixels with
// the origin at the top-left corner of the game's screen.
struct PlatformEvent {
    enum class Type {
        MouseMove,
        MouseDown,
        MouseUp,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyDown,
        KeyUp,
        Pause,
        Resume,
        FocusGained,
        FocusLost,
        Resize,
        Quit
    };
    Type type = Type::MouseMove;
    float x = 0;
    float y = 0;
    int button = 0;
    int fingerId = 0;
    KeyCode key = KeyCode::None;
    int width = 0;
    int height = 0;
};

}
