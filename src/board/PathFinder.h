#pragma once

#include "board/Array2D.h"
#include "core/Index.h"
#include "board/NodeScript.h"
#include "platform/engine/objects/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The board's grid of tiles, [row, column].
using NodeGrid = Array2D<engine::Ref<NodeScript>>;

// Answers the board's two spatial questions on its hexagonal grid: a free route
// through empty cells from a tile to an empty cell (a depth-first search that tries
// neighbours by ascending F = G + H and stops at the first route), and the connected
// group of equal tiles around a tile. Both searches use the cells' marks as scratch.
class PathFinder {
public:
    PathFinder() = default;

    // Keeps the board's own grid (not a copy): later placements are seen at once.
    void setNodes(NodeGrid& _nodes);
    // Call in this order before FindPath: the picked tile, then the empty target.
    void setStartNode(NodeScript* _startNode);
    void setEndNode(NodeScript* _endNode);
    // The Location objects of the cells passed, first step first, the target last;
    // empty when there is no route.
    std::vector<std::shared_ptr<Index>> FindPath();
    // The tiles connected to node through neighbours of its value, node first. The
    // same list object every time, refilled by each call.
    std::vector<engine::Ref<NodeScript>>& getCellsSameValue(NodeScript* node);

    // Number of Search steps the last FindPath took (for measurements).
    std::int64_t searchCalls() const { return searchCalls_; }

private:
    // Up to six neighbours, in slot order until sorted.
    struct Neighbours {
        std::array<NodeScript*, 6> items{};
        std::size_t count = 0;
        void Add(NodeScript* node) { items[count++] = node; }
        NodeScript** begin() { return items.data(); }
        NodeScript** end() { return items.data() + count; }
    };

    bool Search(NodeScript* currentNode);
    Neighbours GetAdjacentWalkableNodes(NodeScript* fromNode);
    static std::array<Index, 6> GetAdjacentLocationsHex(const Index& fromLocation);
    static void SortByF(Neighbours& candidates);
    void resetStateNodes();
    void SearchByValue(NodeScript* currentNode);
    Neighbours GetAdjacentSameValueNodes(NodeScript* fromNode);
    // The cell at a coordinate; none outside the grid.
    NodeScript* CellAt(const Index& location) const;

    std::int32_t height = 0;
    std::int32_t width = 0;
    NodeGrid* nodes = nullptr;
    engine::Ref<NodeScript> startNode;
    engine::Ref<NodeScript> endNode;
    std::vector<engine::Ref<NodeScript>> SameValueCells;
    std::int64_t searchCalls_ = 0;
};
