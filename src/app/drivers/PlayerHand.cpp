/*
 * Turns taps, drags, keys and pauses into a queue of single-frame events and hands them to the
 * headless backend one frame per Feed call. Click looks the button up by name and runs the UI's
 * own hit test first, so a tap is queued only where the press would land on that button. Callers
 * queue first and then call Feed before each frame; the hand stays busy until the queue has
 * drained.
 */
#include "app/drivers/PlayerHand.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/UiPointerSystem.h"
#include "platform/engine/ui/UiButtons.h"
#include "platform/io/OutsideText.h"

namespace {

// Climbs from the object itself, so an object counts as within itself.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& root)
{
    for (const engine::Transform* t = object.transform(); t; t = t->parent())
        if (t == root.transform())
            return true;
    return false;
}

// Whether the object is only a picture or a label that is a part of something bigger:
// it draws, and every component of it but its transform draws.
bool OnlyDraws(const engine::GameObject& object)
{
    // Stays false for an object with nothing but a transform, so a bare grouping object ends the
    // climb in Covering.
    bool draws = false;
    for (const auto& component : object.components()) {
        const bool graphic = dynamic_cast<const engine::Graphic*>(component.get()) != nullptr;
        if (!graphic && !dynamic_cast<const engine::Transform*>(component.get()))
            return false;
        draws = draws || graphic;
    }
    return draws;
}

// The thing a player would say covers the button: the object hit, or, when that is
// only drawn as a part (a popup's backdrop), the nearest one it is a part of, short
// of the canvas and of the objects that also hold the button.
const engine::GameObject& Covering(const engine::GameObject& hit, const engine::GameObject& button)
{
    const engine::GameObject* covering = &hit;
    while (OnlyDraws(*covering)) {
        const engine::Transform* parent = covering->transform()->parent();
        // A parent that also holds the button would name their shared container, not what lies on
        // top.
        if (!parent || parent->gameObject()->GetComponent<engine::Canvas>() || IsWithin(button, *parent->gameObject()))
            break;
        covering = parent->gameObject();
    }
    return *covering;
}

std::string Quoted(const std::string& name) { return "'" + io::OutsideText::Escape(name) + "'"; }

}

void PlayerHand::Tap(engine::Vector2 point)
{
    frames_.push_back({Frame::Kind::Down, point, 1});
    frames_.push_back({Frame::Kind::Up, point, 1});
}

std::string PlayerHand::Click(const std::string& name)
{
    const engine::GameObject* button = engine::UiButtons::FindShown(name);
    // Empty for an unknown name too, so the one test below handles both failures.
    const auto box = button ? engine::UiButtons::BoxOnScreen(*button) : std::nullopt;
    if (!box)
        return "no active, visible button named " + Quoted(name);
    const engine::Vector2 middle = engine::UiButtons::Centre(*box);
    // The hit test counts from the bottom of the screen.
    const engine::Vector2 fromBottom(middle.x, static_cast<float>(backend_.screenHeight()) - middle.y);
    const engine::GameObject* hit = engine::Engine::Current().System<engine::UiPointerSystem>().RaycastAt(fromBottom);
    if (!hit)
        return "a press at the middle of " + Quoted(name) + " reaches nothing: no part of it takes presses there";
    // The hit may be a child of the button, such as its label, so equality would be too strict.
    if (!IsWithin(*hit, *button))
        return Quoted(name) + " is covered by " + Quoted(Covering(*hit, *button).name);
    // Takes the unflipped point, since queued points count from the top-left.
    Tap(middle);
    return {};
}

void PlayerHand::Drag(engine::Vector2 from, engine::Vector2 to)
{
    frames_.push_back({Frame::Kind::Down, from, 1});
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        // The cast avoids integer division. From x 0 to 100 the moves land on 25, 50, 75 and 100,
        // so the pointer is already at the target when the release comes.
        const float t = static_cast<float>(i) / steps;
        frames_.push_back({Frame::Kind::Move, from + (to - from) * t, 1});
    }
    frames_.push_back({Frame::Kind::Up, to, 1});
}

void PlayerHand::Key(engine::KeyCode key, engine::KeyCode modifier)
{
    frames_.push_back({Frame::Kind::KeyDown, {}, 1, key, modifier});
    frames_.push_back({Frame::Kind::KeyUp, {}, 1, key, modifier});
}

void PlayerHand::Pause(bool paused) { frames_.push_back({paused ? Frame::Kind::Pause : Frame::Kind::Resume, {}, 1}); }

void PlayerHand::Idle(long frames)
{
    // An entry with zero repeats would still use up one frame in Feed, so none is queued.
    if (frames > 0)
        frames_.push_back({Frame::Kind::None, {}, frames});
}

void PlayerHand::Feed()
{
    if (frames_.empty())
        return;
    Frame& frame = frames_.front();
    const engine::Vector2 p = frame.point;
    switch (frame.kind) {
    case Frame::Kind::None: break;
    case Frame::Kind::Down:
        // Brings the pointer to the point before the button goes down there.
        backend_.MouseMove(p.x, p.y);
        backend_.MouseDown(p.x, p.y);
        break;
    case Frame::Kind::Move: backend_.MouseMove(p.x, p.y); break;
    case Frame::Kind::Up: backend_.MouseUp(p.x, p.y); break;
    case Frame::Kind::KeyDown:
        // The modifier goes down before the key and comes up after it, so it is held for the whole
        // press.
        if (frame.modifier != engine::KeyCode::None)
            backend_.KeyDown(frame.modifier);
        backend_.KeyDown(frame.key);
        break;
    case Frame::Kind::KeyUp:
        backend_.KeyUp(frame.key);
        if (frame.modifier != engine::KeyCode::None)
            backend_.KeyUp(frame.modifier);
        break;
    case Frame::Kind::Pause: backend_.Pause(true); break;
    case Frame::Kind::Resume: backend_.Pause(false); break;
    }
    // Only Idle queues more than one repeat: Idle(3) stays at the front for three calls, then
    // leaves.
    if (--frame.repeat <= 0)
        frames_.pop_front();
}
