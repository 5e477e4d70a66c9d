#pragma once

#include "board/BoardScript.h"
#include "core/HexLayout.h"
#include "platform/engine/ui/FocusStop.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/loop/PlatformEvent.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <optional>

// Plays the board from the keyboard. A cursor sits over one cell: the arrows move it
// by a row (up, down) or a column (left, right, keeping the row), and Q W E / A S D
// step to the six hexagonal neighbours (W up, S down, Q and E upper left and right,
// A and D lower left and right). Enter or Space presses the cell under it.
//
// A press reaches the board as a mouse press at the cell's centre, released the
// frame after, so the board treats it exactly as a click; none is made while the UI
// (a popup, the open menu) covers the cell. The cursor appears at the
// first key press (which only shows it) and hides again when the mouse moves.
//
// The board is the last stop of the screen's Tab order: while a button has the
// focus, Enter and Space are the button's, and a cursor key brings the keyboard
// back to the board. Tab or Shift+Tab landing on the board shows the cursor; Tab
// passes the board by while the UI (a popup) covers the cursor's cell.
class KeyboardCursor : public engine::FocusStop {
    ENGINE_COMPONENT(KeyboardCursor)
public:
    using Cell = HexLayout::Cell;

    // The cell a key leads to from a cell: the same cell for a key that does not move
    // the cursor or a step off the board.
    static Cell Moved(Cell from, engine::KeyCode key);

    Cell cell() const { return cell_; }
    bool IsShown() const { return shown_; }

    engine::Ref<BoardScript> board;
    // The outline drawn over the cell; active only while the cursor is shown.
    engine::Ref<engine::GameObject> outline;
    // Where the cursor starts: a middle cell, so that any cell is a few steps away.
    Cell startCell{3, 2};

protected:
    void Start() override;
    void Update() override;
    void OnFocusReached() override;
    void OnFocusLeft() override;
    bool Reachable() const override;

private:
    void Show(bool shown);
    void HandleKey(engine::KeyCode key);
    // The centre of a cell in screen pixels from the top-left; none without a camera.
    std::optional<engine::Vector2> CellOnScreen(Cell at) const;
    // Whether the UI lies over a screen point (pixels from the top-left).
    static bool CoveredByUi(engine::Vector2 at);
    void QueueMouse(engine::PlatformEvent::Type type, engine::Vector2 at) const;

    Cell cell_;
    bool shown_ = false;
    // The pointer as the engine last reported it, to tell a real mouse motion.
    engine::Vector3 lastMouse_;
    // The press queued last frame, to be released this frame.
    std::optional<engine::Vector2> releaseAt_;
};
