#pragma once

#include "board/NodeScript.h"
#include "board/PathFinder.h"
#include "platform/engine/objects/GameObject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tile_test {

using Cells = std::vector<std::pair<int, int>>;

// A grid of tiles drawn as text, one string per row, row 0 first: '.' an empty cell,
// 'T' the empty target, 'S' the start tile, '#' a tile of value 1, a digit a tile of
// that value. Tiles are scene objects named like the game's ("N2"), so each reads its
// value from its name; each cell has its own Location.
class TileBoard {
public:
    explicit TileBoard(const std::vector<std::string>& rows)
        : grid(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()))
    {
        for (int row = 0; row < grid.GetLength(0); ++row)
            for (int column = 0; column < grid.GetLength(1); ++column) {
                const char mark = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                const bool empty = mark == '.' || mark == 'T';
                const std::string value = empty ? "0" : mark == 'S' || mark == '#' ? "1" : std::string(1, mark);
                auto* node = engine::GameObject::Create("N" + value)->AddComponent<NodeScript>();
                node->Location = std::make_shared<Index>(row, column);
                grid(row, column) = node;
                if (mark == 'S')
                    start = node;
                if (mark == 'T')
                    target = node;
            }
        pathFinder.setNodes(grid);
    }

    NodeScript* at(int row, int column) const { return grid(row, column).Get(); }

    // The route from the start tile to the target, as the board asks for it.
    Cells Route(NodeScript* from = nullptr, NodeScript* to = nullptr)
    {
        pathFinder.setStartNode(from ? from : start);
        pathFinder.setEndNode(to ? to : target);
        return CellsOf(pathFinder.FindPath());
    }

    Cells Group(int row, int column)
    {
        Cells cells;
        for (const auto& node : pathFinder.getCellsSameValue(at(row, column)))
            cells.emplace_back(node->Location->X, node->Location->Y);
        return cells;
    }

    static Cells CellsOf(const std::vector<std::shared_ptr<Index>>& route)
    {
        Cells cells;
        for (const auto& location : route)
            cells.emplace_back(location->X, location->Y);
        return cells;
    }

    NodeGrid grid;
    PathFinder pathFinder;
    NodeScript* start = nullptr;
    NodeScript* target = nullptr;
};

}
