/*
 * Turns gestures and keys into a queue of single-frame entries and plays them into the headless
 * backend. Tap, Drag, Key, Pause and Idle only append; nothing reaches the backend until Feed,
 * which handles the front entry and removes it once its repeats are used up. Gestures queued
 * together therefore run one after another.
 */
#include "app/InputDriver.h"

#include "platform/backend/headless/HeadlessBackend.h"

void InputDriver::Tap(engine::Vector2 point)
{
    frames_.push_back({Frame::Kind::Down, point, 1});
    frames_.push_back({Frame::Kind::Up, point, 1});
}

void InputDriver::Drag(engine::Vector2 from, engine::Vector2 to)
{
    frames_.push_back({Frame::Kind::Down, from, 1});
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last move is already at the release
        // point.
        const float t = static_cast<float>(i) / steps;
        frames_.push_back({Frame::Kind::Move, from + (to - from) * t, 1});
    }
    frames_.push_back({Frame::Kind::Up, to, 1});
}

void InputDriver::Key(engine::KeyCode key, bool shift)
{
    frames_.push_back({Frame::Kind::KeyDown, {}, 1, key, shift});
    frames_.push_back({Frame::Kind::KeyUp, {}, 1, key, shift});
}

void InputDriver::Pause(bool paused) { frames_.push_back({paused ? Frame::Kind::Pause : Frame::Kind::Resume, {}, 1}); }

void InputDriver::Idle(long frames)
{
    // Feed spends a frame on an entry even if its repeat is 0, so an empty wait must not be
    // queued.
    if (frames > 0)
        frames_.push_back({Frame::Kind::None, {}, frames});
}

void InputDriver::Feed()
{
    if (frames_.empty())
        return;
    Frame& frame = frames_.front();
    const engine::Vector2 p = frame.point;
    switch (frame.kind) {
    case Frame::Kind::None: break;
    case Frame::Kind::Down:
        backend_.MouseMove(p.x, p.y);
        backend_.MouseDown(p.x, p.y);
        break;
    case Frame::Kind::Move: backend_.MouseMove(p.x, p.y); break;
    case Frame::Kind::Up: backend_.MouseUp(p.x, p.y); break;
    case Frame::Kind::KeyDown:
        // Shift goes down before the key and, in KeyUp, comes up after it, so it is held
        // throughout.
        if (frame.shift)
            backend_.KeyDown(engine::KeyCode::LeftShift);
        backend_.KeyDown(frame.key);
        break;
    case Frame::Kind::KeyUp:
        backend_.KeyUp(frame.key);
        if (frame.shift)
            backend_.KeyUp(engine::KeyCode::LeftShift);
        break;
    case Frame::Kind::Pause: backend_.Pause(true); break;
    case Frame::Kind::Resume: backend_.Pause(false); break;
    }
    // Idle(3) stays at the front for three calls: repeat goes 2, 1, 0, and then it is removed.
    if (--frame.repeat <= 0)
        frames_.pop_front();
}
