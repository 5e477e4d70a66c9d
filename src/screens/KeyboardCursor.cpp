#include "screens/KeyboardCursor.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

#include <array>

using engine::KeyCode;

namespace {

constexpr std::array<KeyCode, 12> cursorKeys{KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
    KeyCode::RightArrow, KeyCode::Q, KeyCode::W, KeyCode::E, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Return,
    KeyCode::Space};

bool OnBoard(KeyboardCursor::Cell cell)
{
    return cell.row >= 0 && cell.row < BoardScript::rowCount && cell.column >= 0 && cell.column < BoardScript::columnCount;
}

}

KeyboardCursor::Cell KeyboardCursor::Moved(Cell from, KeyCode key)
{
    // Odd columns sit half a row higher: the cells beside an even-column cell are in
    // rows r and r - 1 of the next columns, those beside an odd-column cell in r + 1 and r.
    const bool odd = from.column % 2 == 1;
    const int upperRow = odd ? from.row + 1 : from.row;
    const int lowerRow = upperRow - 1;
    Cell to = from;
    switch (key) {
    case KeyCode::UpArrow:
    case KeyCode::W: to.row = from.row + 1; break;
    case KeyCode::DownArrow:
    case KeyCode::S: to.row = from.row - 1; break;
    case KeyCode::LeftArrow: to.column = from.column - 1; break;
    case KeyCode::RightArrow: to.column = from.column + 1; break;
    case KeyCode::Q: to = {upperRow, from.column - 1}; break;
    case KeyCode::E: to = {upperRow, from.column + 1}; break;
    case KeyCode::A: to = {lowerRow, from.column - 1}; break;
    case KeyCode::D: to = {lowerRow, from.column + 1}; break;
    default: break;
    }
    return OnBoard(to) ? to : from;
}

void KeyboardCursor::Start()
{
    cell_ = OnBoard(startCell) ? startCell : Cell{};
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
    if (!board || !board->IsBuilt())
        return;
    for (const KeyCode key : cursorKeys)
        if (engine::Input::GetKeyDown(key))
            HandleKey(key);
    if (shown_ && outline)
        outline->transform()->SetPosition(CellWorld(cell_));
}

void KeyboardCursor::HandleKey(KeyCode key)
{
    if (!shown_) {
        Show(true);
        return;
    }
    if (key == KeyCode::Return || key == KeyCode::Space) {
        if (!releaseAt_) {
            releaseAt_ = CellOnScreen(cell_);
            if (releaseAt_)
                QueueMouse(engine::PlatformEvent::Type::MouseDown, *releaseAt_);
        }
        return;
    }
    cell_ = Moved(cell_, key);
}

void KeyboardCursor::Show(bool shown)
{
    shown_ = shown;
    if (outline)
        outline->SetActive(shown);
}

engine::Vector3 KeyboardCursor::CellWorld(Cell at) const
{
    const engine::Vector3 spacing = BoardScript::distanceCell;
    const float shift = at.column % 2 == 1 ? spacing.y / 2 : 0;
    const engine::Vector3 local(spacing.x * static_cast<float>(at.column), spacing.y * static_cast<float>(at.row) + shift, 0);
    return board->transform()->TransformPoint(local);
}

std::optional<engine::Vector2> KeyboardCursor::CellOnScreen(Cell at) const
{
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(CellWorld(at));
    return engine::Vector2(screen.x, static_cast<float>(engine::Screen::height()) - screen.y);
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
