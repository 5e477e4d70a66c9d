#include "board/BoardMoveCell.h"

#include "board/BoardProcessData.h"
#include "board/BoardScript.h"
#include "board/SpawnerController.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/objects/Transform.h"

namespace {

// The point at most maxStep from current towards target; the target itself when closer.
engine::Vector3 MoveTowards(const engine::Vector3& current, const engine::Vector3& target, float maxStep)
{
    const engine::Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    if (distance <= maxStep || distance == 0)
        return target;
    return current + toTarget * (maxStep / distance);
}

}

BoardScript& BoardMoveCell::board() const { return *GetMachine<BoardScript>(); }

void BoardMoveCell::Enter()
{
    BoardScript& owner = board();
    startNode = owner.startNode;
    endNode = owner.endNode;
    path = owner.pathFlow;
    startIndex = startNode->Location;
    endIndex = endNode->Location;
    // The start cell shows an empty cell at once; the tile itself is lifted out.
    owner.CreateCellAndAddIntoBoard(*startIndex, SpawnerController::SpawnerNumber(0), false);
    startNode->setSortingOrder(NodeScript::orderMove);
}

void BoardMoveCell::Execute()
{
    BoardScript& owner = board();
    engine::Transform* tile = startNode->transform();
    const engine::Vector3 target = GetPositionByIndex(*path[static_cast<std::size_t>(currentWaypointId)]);
    // On the waypoint within the engine's tolerance for points: converting through the
    // board's placement may leave a rounding error that an exact test would never pass.
    const bool onWaypoint = tile->position() == target;
    const float step = engine::Time::deltaTime() * static_cast<float>(owner.speedMove);
    tile->SetPosition(MoveTowards(tile->position(), target, step));
    if (onWaypoint)
        ++currentWaypointId;
    if (currentWaypointId < static_cast<std::int32_t>(path.size()))
        return;
    owner.MoveCellInBoard(startNode, endNode);
    currentWaypointId = 0;
    owner.SetStartNode(nullptr);
    owner.endNode = nullptr;
    owner.pathFlow.clear();
    owner.GetIndexModifyCell().push_back(endIndex);
    ++owner.moveCount;
    startNode = nullptr;
    endNode = nullptr;
    machine()->ChangeState<BoardProcessData>();
}

void BoardMoveCell::LandInFlight(serialization::Int32Grid& dataCell) const
{
    if (startNode)
        dataCell(endIndex->X, endIndex->Y) = startNode->Value();
}

void BoardMoveCell::DropInFlight()
{
    if (startNode)
        startNode->recycleNode();
    startNode = nullptr;
    endNode = nullptr;
    path.clear();
    currentWaypointId = 0;
}

engine::Vector3 BoardMoveCell::GetPositionByIndex(const Index& index) const
{
    return board().GetNodeByIndex(index)->transform()->position();
}
