#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <optional>
#include <vector>

namespace engine {
class Camera;
class Transform;
}

// The six directions from a cell to the cells that touch it; up is towards higher rows.
enum class HexDirection { Up, UpperRight, LowerRight, Down, LowerLeft, UpperLeft };

// Where the cells of a board of hexagonal cells sit. Cells are laid out in columns,
// and odd columns sit half a row higher, so the cells are flat-topped hexagons: cell
// (row, column) is at x = columnSpacing × column, y = rowSpacing × row, plus
// oddColumnShift in odd columns, in the board's own (local) units. A default layout
// is the game's board: 8 rows by 6 columns.
struct HexLayout {
    struct Cell {
        int row = 0;
        int column = 0;
        bool operator==(const Cell&) const = default;
    };

    int rows = 8;
    int columns = 6;
    float columnSpacing = 0.92f;
    float rowSpacing = 1.05f;
    float oddColumnShift = 0.525f;

    bool operator==(const HexLayout&) const = default;

    constexpr bool Contains(Cell cell) const
    {
        return cell.row >= 0 && cell.row < rows && cell.column >= 0 && cell.column < columns;
    }

    // The centre of a cell in board-local units (z = 0).
    constexpr engine::Vector3 LocalPosition(Cell cell) const
    {
        const float shift = cell.column % 2 != 0 ? oddColumnShift : 0.0f;
        return {columnSpacing * static_cast<float>(cell.column), rowSpacing * static_cast<float>(cell.row) + shift, 0};
    }

    // How far the cell centres reach from cell (0, 0): the box from (0, 0) to this corner.
    constexpr engine::Vector2 CentresSpan() const
    {
        return {columnSpacing * static_cast<float>(columns - 1),
            rowSpacing * static_cast<float>(rows - 1) + (columns > 1 ? oddColumnShift : 0.0f)};
    }

    // The cell whose centre is nearest a board-local point; a point off the board
    // gives the nearest cell of its edge.
    Cell NearestCell(engine::Vector2 local) const;

    // The cell touching this one in a direction, or none when that is off the board.
    std::optional<Cell> Neighbour(Cell cell, HexDirection direction) const;
    // The cells touching this one on the board.
    std::vector<Cell> Neighbours(Cell cell) const;

    // The centre of a cell in the world, for a board placed by that transform.
    engine::Vector3 WorldPosition(Cell cell, const engine::Transform& board) const;
    // Where a cell's centre shows on the screen, in pixels from the top-left corner (as
    // pointer events give them).
    engine::Vector2 ScreenPoint(Cell cell, const engine::Transform& board, const engine::Camera& camera) const;
    // The board-local point under a screen point given in pixels from the top-left corner.
    engine::Vector2 LocalPoint(engine::Vector2 screen, const engine::Transform& board, const engine::Camera& camera) const;
};
