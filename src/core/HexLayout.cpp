#include "core/HexLayout.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Vector2;
using engine::Vector3;

HexLayout::Cell HexLayout::NearestCell(Vector2 local) const
{
    // Within one column the nearest row is the rounded one, kept on the board. Columns
    // of the same parity share their rows' heights, so beyond the rounded column's two
    // neighbours every column is farther away.
    const auto roundedColumn = static_cast<int>(std::lround(local.x / columnSpacing));
    const int middle = std::clamp(roundedColumn, 0, columns - 1);
    Cell nearest;
    float best = std::numeric_limits<float>::infinity();
    for (int column = std::max(middle - 1, 0); column <= std::min(middle + 1, columns - 1); ++column) {
        const float shift = column % 2 != 0 ? oddColumnShift : 0.0f;
        const auto roundedRow = static_cast<int>(std::lround((local.y - shift) / rowSpacing));
        const Cell candidate{std::clamp(roundedRow, 0, rows - 1), column};
        const float distance = (Vector2(LocalPosition(candidate)) - local).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

std::optional<HexLayout::Cell> HexLayout::Neighbour(Cell cell, HexDirection direction) const
{
    // The cells beside an even-column cell are in rows r and r - 1 of the next columns,
    // those beside an odd-column cell in rows r + 1 and r.
    const int upperRow = cell.column % 2 != 0 ? cell.row + 1 : cell.row;
    const int lowerRow = upperRow - 1;
    Cell to = cell;
    switch (direction) {
    case HexDirection::Up: to.row = cell.row + 1; break;
    case HexDirection::Down: to.row = cell.row - 1; break;
    case HexDirection::UpperRight: to = {upperRow, cell.column + 1}; break;
    case HexDirection::LowerRight: to = {lowerRow, cell.column + 1}; break;
    case HexDirection::UpperLeft: to = {upperRow, cell.column - 1}; break;
    case HexDirection::LowerLeft: to = {lowerRow, cell.column - 1}; break;
    }
    if (!Contains(to))
        return std::nullopt;
    return to;
}

std::vector<HexLayout::Cell> HexLayout::Neighbours(Cell cell) const
{
    std::vector<Cell> around;
    for (const HexDirection direction : {HexDirection::Up, HexDirection::UpperRight, HexDirection::LowerRight,
             HexDirection::Down, HexDirection::LowerLeft, HexDirection::UpperLeft})
        if (const auto neighbour = Neighbour(cell, direction))
            around.push_back(*neighbour);
    return around;
}

Vector3 HexLayout::WorldPosition(Cell cell, const engine::Transform& board) const
{
    return board.TransformPoint(LocalPosition(cell));
}

Vector2 HexLayout::ScreenPoint(Cell cell, const engine::Transform& board, const engine::Camera& camera) const
{
    // The camera counts pixels from the bottom-left corner.
    const Vector3 screen = camera.WorldToScreenPoint(WorldPosition(cell, board));
    return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
}

Vector2 HexLayout::LocalPoint(Vector2 screen, const engine::Transform& board, const engine::Camera& camera) const
{
    const Vector3 fromBottom(screen.x, static_cast<float>(engine::Screen::height()) - screen.y, 0);
    return Vector2(board.InverseTransformPoint(camera.ScreenToWorldPoint(fromBottom)));
}
