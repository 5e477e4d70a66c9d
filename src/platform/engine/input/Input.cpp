/*
 * Turns backend events into this frame's mouse, touch and key state, and answers the static
 * queries from the current engine's copy. BeginFrame has to run before a frame's Apply calls: it
 * drops the one-frame marks, while held buttons and keys carry over. Apply converts the position,
 * lets FingerAsMouse drive button 0 where touch acts as the mouse, then updates the touch list.
 */
#include "platform/engine/input/Input.h"

#include "platform/engine/loop/Engine.h"

#include <algorithm>

namespace engine {

bool Input::GetMouseButtonDown(int button) { return Engine::Current().input().MouseDown(button); }
bool Input::GetMouseButton(int button) { return Engine::Current().input().MouseHeld(button); }
bool Input::GetMouseButtonUp(int button) { return Engine::Current().input().MouseUp(button); }
Vector3 Input::mousePosition() { return Engine::Current().input().mousePosition(); }
int Input::touchCount() { return static_cast<int>(Engine::Current().input().touches().size()); }
// The index must be below touchCount(): at() throws std::out_of_range otherwise, also for a
// negative index, which the cast makes huge.
Touch Input::GetTouch(int index) { return Engine::Current().input().touches().at(static_cast<std::size_t>(index)); }
bool Input::GetKeyDown(KeyCode key) { return Engine::Current().input().KeyDown(key); }
bool Input::GetKey(KeyCode key) { return Engine::Current().input().KeyHeld(key); }

void InputFrame::BeginFrame()
{
    down_.fill(false);
    up_.fill(false);
    keysDown_.fill(false);
    // A finished touch stays listed through the frame it ended in, so game code can see its last
    // phase.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

Touch* InputFrame::FindTouch(int fingerId)
{
    const auto it = std::find_if(touches_.begin(), touches_.end(),
        [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    // Points into touches_, so it holds only until that vector next changes.
    return it == touches_.end() ? nullptr : &*it;
}

void InputFrame::Press(int button, Vector2 position)
{
    // The pointer moves even for a button out of range; Valid guards just the array writes.
    mouse_ = Vector3(position);
    if (Valid(button)) {
        down_[button] = true;
        held_[button] = true;
    }
}

void InputFrame::Release(int button, Vector2 position)
{
    mouse_ = Vector3(position);
    if (Valid(button)) {
        // down_ is left as it is, so a press and release within one frame report both, with held_
        // already false.
        up_[button] = true;
        held_[button] = false;
    }
}

void InputFrame::FingerAsMouse(const PlatformEvent& event, Vector2 position)
{
    using Type = PlatformEvent::Type;
    if (event.type == Type::TouchBegan) {
        // Apply calls this before it lists the new touch, so these are earlier fingers only;
        // afterwards the finger would find itself and never become the mouse.
        const bool othersDown = std::any_of(touches_.begin(), touches_.end(),
            [](const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; });
        if (!mouseFinger_ && !othersDown) {
            mouseFinger_ = event.fingerId;
            Press(0, position);
        }
        return;
    }
    // An empty mouseFinger_ equals no id, so this also returns when no finger drives the mouse.
    if (mouseFinger_ != event.fingerId)
        return;
    switch (event.type) {
    case Type::TouchMoved: mouse_ = Vector3(position); break;
    case Type::TouchEnded:
        Release(0, position);
        mouseFinger_.reset();
        break;
    case Type::TouchCancelled:
        held_[0] = false;
        mouseFinger_.reset();
        break;
    default: break;
    }
}

void InputFrame::Apply(const PlatformEvent& event, int screenHeight)
{
    // Flips y to a bottom-left origin: on a screen 1080 high, an event at y 100 lands at 980.
    const Vector2 position(event.x, static_cast<float>(screenHeight) - event.y);
    using Type = PlatformEvent::Type;
    if (touchAsMouse_ &&
        (event.type == Type::TouchBegan || event.type == Type::TouchMoved || event.type == Type::TouchEnded ||
            event.type == Type::TouchCancelled))
        FingerAsMouse(event, position);
    switch (event.type) {
    case Type::MouseMove: mouse_ = Vector3(position); break;
    case Type::MouseDown: Press(event.button, position); break;
    case Type::MouseUp: Release(event.button, position); break;
    case Type::TouchBegan:
        if (!FindTouch(event.fingerId))
            touches_.push_back({event.fingerId, position, {}, TouchPhase::Began});
        break;
    case Type::TouchMoved:
        if (Touch* t = FindTouch(event.fingerId)) {
            // Moves within a frame add up: x going 10, 14, 20 gives a delta of 10.
            t->deltaPosition = t->deltaPosition + (position - t->position);
            t->position = position;
            // A touch that lands and moves in one frame keeps Began, so its landing is not hidden.
            if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
        }
        break;
    case Type::TouchEnded:
    case Type::TouchCancelled:
        if (Touch* t = FindTouch(event.fingerId)) {
            t->position = position;
            t->phase = event.type == Type::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
    case Type::KeyDown:
        keysDown_[Index(event.key)] = !keysHeld_[Index(event.key)];
        keysHeld_[Index(event.key)] = true;
        break;
    case Type::KeyUp: keysHeld_[Index(event.key)] = false; break;
    default: break;
    }
}

}
