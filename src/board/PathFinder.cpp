/*
 * Runs two searches over the hex grid: a route through empty cells, and the group of touching
 * tiles with one value. For a route, call setNodes first, then setStartNode and setEndNode, then
 * FindPath. Search goes depth first and tries the neighbour with the lowest F first, so the route
 * need not be the shortest. Both searches keep their marks in the tiles' State, so one must end
 * before another starts.
 */
#include "board/PathFinder.h"

#include <algorithm>
#include <utility>

void PathFinder::setNodes(NodeGrid& _nodes)
{
    // Only the address is kept, so the grid must outlive its use here. The size is read once; call
    // again if it changes.
    nodes = &_nodes;
    height = _nodes.GetLength(0);
    width = _nodes.GetLength(1);
}

void PathFinder::setStartNode(NodeScript* _startNode)
{
    startNode = _startNode;
    _startNode->State = NodeState::Open;
}

void PathFinder::setEndNode(NodeScript* _endNode)
{
    endNode = _endNode;
    const Index& endLocation = *_endNode->Location;
    // Parent links from an earlier search remain, but an Untested cell gets a new parent before
    // its link is read.
    for (std::int32_t row = 0; row < height; ++row)
        for (std::int32_t column = 0; column < width; ++column)
            if (NodeScript* cell = CellAt(Index(row, column)); cell && cell->IsWalkable)
                cell->setEndLocation(endLocation);
}

std::vector<std::shared_ptr<Index>> PathFinder::FindPath()
{
    std::vector<std::shared_ptr<Index>> path;
    searchCalls_ = 0;
    if (!Search(startNode.Get()))
        return path;
    // The start tile never has a parent: tiles are never walkable.
    for (NodeScript* node = endNode.Get(); node->ParentNode(); node = node->ParentNode())
        path.push_back(node->Location);
    // The links lead from the end back to the start: E, B, A becomes A, B, E. The start is left
    // out and the end included; no route gives an empty path.
    std::reverse(path.begin(), path.end());
    return path;
}

bool PathFinder::Search(NodeScript* currentNode)
{
    ++searchCalls_;
    currentNode->State = NodeState::Closed;
    Neighbours candidates = GetAdjacentWalkableNodes(currentNode);
    SortByF(candidates);
    // The list is fixed now: a candidate that a deeper call closes is still tried here.
    for (NodeScript* candidate : candidates) {
        // This compares the shared pointers, not the coordinates, so it matches only the very
        // Index object of the end cell.
        if (candidate->Location == endNode->Location)
            return true;
        if (Search(candidate))
            return true;
    }
    return false;
}

PathFinder::Neighbours PathFinder::GetAdjacentWalkableNodes(NodeScript* fromNode)
{
    Neighbours result;
    for (const Index& location : GetAdjacentLocationsHex(*fromNode->Location)) {
        NodeScript* cell = CellAt(location);
        if (!cell || !cell->IsWalkable || cell->State == NodeState::Closed)
            continue;
        // An Open cell here has a parent, because walkable cells are opened only below, right
        // after SetParentNode. The start is opened without one, but it is not walkable.
        if (cell->State == NodeState::Open) {
            // Compared with the step to the cell's current parent, not to fromNode.
            const float tentative = fromNode->G() +
                NodeScript::GetTraversalCost(*cell->Location, *cell->ParentNode()->Location);
            if (tentative < cell->G()) {
                // G is computed anew with the real step from fromNode, so it can differ from
                // tentative.
                cell->SetParentNode(fromNode);
                result.Add(cell);
            }
        } else {
            cell->SetParentNode(fromNode);
            cell->State = NodeState::Open;
            result.Add(cell);
        }
    }
    return result;
}

// The results may lie off the board; CellAt turns those into null. For (2, 2) the cells in column
// 3 are rows 1 and 2, for (2, 3) those in column 4 are rows 2 and 3. The slot order matters, as it
// decides between equal F values.
std::array<Index, 6> PathFinder::GetAdjacentLocationsHex(const Index& fromLocation)
{
    const std::int32_t x = fromLocation.X;
    const std::int32_t y = fromLocation.Y;
    // Odd columns sit half a row higher than even ones.
    if ((y & 1) == 0)
        return {Index(x - 1, y - 1), Index(x - 1, y), Index(x - 1, y + 1), Index(x, y + 1), Index(x + 1, y),
            Index(x, y - 1)};
    return {Index(x - 1, y), Index(x, y + 1), Index(x + 1, y + 1), Index(x + 1, y), Index(x + 1, y - 1), Index(x, y - 1)};
}

void PathFinder::SortByF(Neighbours& candidates)
{
    auto& c = candidates.items;
    const auto swapIfGreater = [&c](std::size_t a, std::size_t b) {
        if (c[a]->F() > c[b]->F())
            std::swap(c[a], c[b]);
    };
    // The order of equal candidates is part of the game's behaviour: two and three
    // are compare-and-swapped (three may end in reverse slot order), more are
    // insertion-sorted (slot order kept).
    if (candidates.count == 2) {
        swapIfGreater(0, 1);
    } else if (candidates.count == 3) {
        // With F values 5, 5, 3 in slots a, b, c, the second swap exchanges a and c. The result is
        // c, b, a, with the equal a and b reversed.
        swapIfGreater(0, 1);
        swapIfGreater(0, 2);
        swapIfGreater(1, 2);
    } else {
        for (std::size_t i = 1; i < candidates.count; ++i) {
            NodeScript* const key = c[i];
            std::size_t j = i;
            // Only strictly greater entries move right, which keeps equal ones in slot order.
            for (; j > 0 && c[j - 1]->F() > key->F(); --j)
                c[j] = c[j - 1];
            c[j] = key;
        }
    }
}

// The result starts with node itself and is a member list, so the next call overwrites it. A tile
// with no matching neighbour gives a list of one.
std::vector<engine::Ref<NodeScript>>& PathFinder::getCellsSameValue(NodeScript* node)
{
    resetStateNodes();
    SameValueCells.clear();
    SameValueCells.emplace_back(node);
    SearchByValue(node);
    return SameValueCells;
}

void PathFinder::resetStateNodes()
{
    for (std::int32_t row = 0; row < height; ++row)
        for (std::int32_t column = 0; column < width; ++column)
            if (NodeScript* cell = CellAt(Index(row, column)))
                cell->State = NodeState::Untested;
}

void PathFinder::SearchByValue(NodeScript* currentNode)
{
    currentNode->State = NodeState::Closed;
    Neighbours found = GetAdjacentSameValueNodes(currentNode);
    // All matches go in before any is followed: if A touches B and C, and B touches D, the order
    // is A, B, C, D.
    for (NodeScript* cell : found)
        SameValueCells.emplace_back(cell);
    for (NodeScript* cell : found)
        SearchByValue(cell);
}

PathFinder::Neighbours PathFinder::GetAdjacentSameValueNodes(NodeScript* fromNode)
{
    Neighbours result;
    for (const Index& location : GetAdjacentLocationsHex(*fromNode->Location)) {
        NodeScript* cell = CellAt(location);
        if (!cell || cell->Value() == 0 || cell->State == NodeState::Closed)
            continue;
        if (cell->Value() == fromNode->Value())
            result.Add(cell);
        // Tiles of another value are closed too: the whole fill looks for one value, so they could
        // not match later. Closing matches here keeps them from being listed twice.
        cell->State = NodeState::Closed;
    }
    return result;
}

NodeScript* PathFinder::CellAt(const Index& location) const
{
    // X is the row and is checked against height; Y is the column and is checked against width.
    if (location.X < 0 || location.Y < 0 || location.X >= height || location.Y >= width)
        return nullptr;
    return (*nodes)(location.X, location.Y).Get();
}
