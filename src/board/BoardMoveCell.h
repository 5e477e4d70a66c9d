#pragma once

#include "core/Index.h"
#include "board/NodeScript.h"
#include "board/statemachine/State.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector3.h"
#include "platform/serialization/Int32Grid.h"

#include <cstdint>
#include <memory>
#include <vector>

class BoardScript;

// The state in which the picked tile travels its route, cell centre by cell centre,
// pausing one frame on each. At the end the grid takes the tile into the target cell,
// the target is queued for the merge check and the turn goes on to BoardProcessData.
// While it travels the tile is in no cell: this state alone holds it.
class BoardMoveCell : public State {
public:
    void Enter() override;
    void Execute() override;

    // Writes the travelling tile into its target cell of a saved grid.
    void LandInFlight(serialization::Int32Grid& dataCell) const;
    // Gives the travelling tile back to the pool and forgets the move (the board is rebuilt).
    void DropInFlight();

    engine::Ref<NodeScript> startNode;
    engine::Ref<NodeScript> endNode;
    // The cells to pass, first step first, the target last.
    std::vector<std::shared_ptr<Index>> path;
    std::int32_t currentWaypointId = 0;
    std::shared_ptr<Index> startIndex;
    std::shared_ptr<Index> endIndex;

private:
    BoardScript& board() const;
    engine::Vector3 GetPositionByIndex(const Index& index) const;
};
