#pragma once

#include "board/NodeScript.h"
#include "board/statemachine/State.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "board/NumberStep.h"

#include <memory>

class BoardScript;

// The state in which the board waits for the player: a press designates a tile, a
// release (or a second tap) over an empty cell designates the target, and a free route
// between them starts the move. Entered with no empty cell left, it ends the game.
// During the tutorial only the step's cells are accepted.
class BoardInputData : public State {
public:
    void Enter() override;
    void Execute() override;

    // Whitens the cell highlighted under a drag and forgets it (the board is rebuilt).
    void ForgetHighlight();

    // The empty cell highlighted under the drag.
    engine::Ref<NodeScript> activeNode;
    // The tutorial step fetched by the last designation.
    std::shared_ptr<Ombrel::Scripts::Tutorials::NumberStep> numberStep;

private:
    BoardScript& board() const;
    // Reads the mouse (desktop) or the first touch (phones) and dispatches.
    void CheckMouse();
    // Whether the pointer's press, drag or release belongs to the UI drawn over the
    // board (a button, a popup, the menu's background): a press that lands on it, with
    // its drag and its release, even when a click there has hidden that UI meanwhile.
    // Called once a frame.
    bool TakenByUi(bool pressed, bool released, int pointerId);
    void ProcessClick(engine::Vector2 mousePosition);
    void MoveObjectByTouchMove(engine::Vector2 mousePosition);
    void ProcessStartNote(NodeScript* node);
    void ProcessEndNote(NodeScript* node);

    // The pointer's current press landed on the UI.
    bool pressOnUi_ = false;
};
