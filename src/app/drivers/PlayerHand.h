#pragma once

#include "platform/engine/loop/PlatformEvent.h"
#include "platform/engine/math/Vector2.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class HeadlessBackend;
}

// Presses, drags and keys fed to the headless backend frame by frame, the way a
// player's hand would: each queued frame's events arrive before that frame runs.
class PlayerHand {
public:
    explicit PlayerHand(engine::HeadlessBackend& backend) : backend_(backend) {}

    // Press and release at a screen point (pixels from the top-left), over two frames.
    void Tap(engine::Vector2 point);
    // A tap at the middle of the shown button or toggle of that name, when a press
    // there reaches it (the UI's hit test finds the button or a part of it there).
    // Empty when queued; else why not, in words for a script's error: no such button
    // shows, or another object covers its middle.
    std::string Click(const std::string& name);
    // Press at one point, move over a few frames, release at the other.
    void Drag(engine::Vector2 from, engine::Vector2 to);
    // Press and release a key over two frames; a modifier (Shift, Control, Alt) is held
    // around it.
    void Key(engine::KeyCode key, engine::KeyCode modifier = engine::KeyCode::None);
    void KeyEscape() { Key(engine::KeyCode::Escape); }
    void Pause(bool paused);
    void Idle(long frames);

    engine::HeadlessBackend& backend() const { return backend_; }
    bool busy() const { return !frames_.empty(); }
    // Hands the next frame's events to the backend; call once before each frame.
    void Feed();

private:
    struct Frame {
        enum class Kind { None, Down, Move, Up, KeyDown, KeyUp, Pause, Resume } kind = Kind::None;
        engine::Vector2 point;
        long repeat = 1;
        engine::KeyCode key = engine::KeyCode::None;
        engine::KeyCode modifier = engine::KeyCode::None;
    };
    engine::HeadlessBackend& backend_;
    std::deque<Frame> frames_;
};
