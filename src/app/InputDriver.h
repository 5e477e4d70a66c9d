#pragma once

#include "platform/engine/Vector2.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class HeadlessBackend;
}

// Presses, drags and keys fed to the headless backend frame by frame, the way a
// player's hand would: each queued frame's events arrive before that frame runs.
class InputDriver {
public:
    explicit InputDriver(engine::HeadlessBackend& backend) : backend_(backend) {}

    // Press and release at a screen point (pixels from the top-left), over two frames.
    void Tap(engine::Vector2 point);
    // Press at one point, move over a few frames, release at the other.
    void Drag(engine::Vector2 from, engine::Vector2 to);
    void KeyEscape();
    void Pause(bool paused);
    void Idle(long frames);

    bool busy() const { return !frames_.empty(); }
    // Hands the next frame's events to the backend; call once before each frame.
    void Feed();

private:
    struct Frame {
        enum class Kind { None, Down, Move, Up, KeyDown, KeyUp, Pause, Resume } kind = Kind::None;
        engine::Vector2 point;
        long repeat = 1;
    };
    engine::HeadlessBackend& backend_;
    std::deque<Frame> frames_;
};
