/*
 * Turns key presses into cursor moves and into mouse events queued on the engine. Update first
 * finishes a press left from the frame before, then looks for mouse motion, then handles the keys
 * and places the outline. releaseAt_ links the two halves of a press: HandleKey fills it as it
 * queues the button down, and the next Update queues the button up at the same point and empties
 * it.
 */
#include "screens/KeyboardCursor.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/objects/Transform.h"

#include <array>

using engine::KeyCode;

namespace {

// Keys struck in the same frame are handled in this order, so with the cursor shown a move comes
// before a press and the press lands on the new cell.
constexpr std::array<KeyCode, 12> cursorKeys{KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
    KeyCode::Q, KeyCode::W, KeyCode::E, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Return, KeyCode::Space};

constexpr HexLayout layout = BoardScript::cellLayout;

}

KeyboardCursor::Cell KeyboardCursor::Moved(Cell from, KeyCode key)
{
    const auto step = [from](HexDirection direction) { return layout.Neighbour(from, direction).value_or(from); };
    // Changes the column alone: from {3, 2} RightArrow tries {3, 3} and stays at {3, 2} if the
    // layout has no such cell.
    const auto sideways = [from](int columns) {
        const Cell to{from.row, from.column + columns};
        return layout.Contains(to) ? to : from;
    };
    switch (key) {
    case KeyCode::UpArrow:
    case KeyCode::W: return step(HexDirection::Up);
    case KeyCode::DownArrow:
    case KeyCode::S: return step(HexDirection::Down);
    case KeyCode::LeftArrow: return sideways(-1);
    case KeyCode::RightArrow: return sideways(1);
    case KeyCode::Q: return step(HexDirection::UpperLeft);
    case KeyCode::E: return step(HexDirection::UpperRight);
    case KeyCode::A: return step(HexDirection::LowerLeft);
    case KeyCode::D: return step(HexDirection::LowerRight);
    default: return from;
    }
}

void KeyboardCursor::Start()
{
    // A startCell outside the layout is replaced by the default cell.
    cell_ = layout.Contains(startCell) ? startCell : Cell{};
    lastMouse_ = engine::Input::mousePosition();
    Show(false);
}

void KeyboardCursor::Update()
{
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (releaseAt_) {
        // Last frame's press is down now; its position is the engine's pointer, not the player's.
        QueueMouse(engine::PlatformEvent::Type::MouseUp, *releaseAt_);
        releaseAt_.reset();
        lastMouse_ = mouse;
    } else if (!(mouse == lastMouse_)) {
        lastMouse_ = mouse;
        Show(false);
    }
    // Checked only after the release above, so a button already down is let go even if the board
    // has gone since.
    if (!board || !board->IsBuilt())
        return;
    // Alt+Enter is the full-screen switch's, not a press.
    const bool alt = engine::Input::GetKey(KeyCode::LeftAlt) || engine::Input::GetKey(KeyCode::RightAlt);
    for (const KeyCode key : cursorKeys) {
        if (!engine::Input::GetKeyDown(key) || (alt && key == KeyCode::Return))
            continue;
        const bool press = key == KeyCode::Return || key == KeyCode::Space;
        if (!HasFocus()) {
            if (press)
                continue; // the focused button's
            TakeFocus();
        }
        HandleKey(key);
    }
    if (shown_ && outline)
        outline->transform()->SetPosition(layout.WorldPosition(cell_, *board->transform()));
}

void KeyboardCursor::HandleKey(KeyCode key)
{
    if (!shown_) {
        Show(true);
        return;
    }
    if (key == KeyCode::Return || key == KeyCode::Space) {
        // Return and Space struck together make one press: the second finds releaseAt_ filled and
        // is dropped, which keeps each button down paired with one button up.
        if (!releaseAt_) {
            releaseAt_ = CellOnScreen(cell_);
            // A cell under the UI (a popup, the open menu) is not the board's: a press
            // there would click whatever lies over it.
            if (releaseAt_ && CoveredByUi(*releaseAt_))
                releaseAt_.reset();
            if (releaseAt_)
                QueueMouse(engine::PlatformEvent::Type::MouseDown, *releaseAt_);
        }
        return;
    }
    cell_ = Moved(cell_, key);
}

void KeyboardCursor::OnFocusReached()
{
    if (board && board->IsBuilt())
        Show(true);
}

void KeyboardCursor::OnFocusLeft() { Show(false); }

bool KeyboardCursor::Reachable() const
{
    if (!board || !board->IsBuilt())
        return false;
    // CellOnScreen uses board without checking it, so the test above has to come first; Update
    // makes the same test before HandleKey.
    const auto at = CellOnScreen(cell_);
    return at && !CoveredByUi(*at);
}

void KeyboardCursor::Show(bool shown)
{
    // Kept even without an outline, so the keys still work when none is set.
    shown_ = shown;
    if (outline)
        outline->SetActive(shown);
}

std::optional<engine::Vector2> KeyboardCursor::CellOnScreen(Cell at) const
{
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return std::nullopt;
    return layout.ScreenPoint(at, *board->transform(), *camera);
}

bool KeyboardCursor::CoveredByUi(engine::Vector2 at)
{
    // The raycast takes y from the opposite edge: on a screen 720 high, a point 100 from the top
    // is passed as 620.
    const float height = static_cast<float>(engine::Engine::Current().backend().screenHeight());
    return engine::EventSystem::RaycastAt(at.x, height - at.y) != nullptr;
}

void KeyboardCursor::QueueMouse(engine::PlatformEvent::Type type, engine::Vector2 at) const
{
    engine::PlatformEvent event;
    event.type = type;
    event.x = at.x;
    event.y = at.y;
    event.button = 0;
    engine::Engine::Current().QueueEvent(event);
}
