#pragma once

#include "core/HexLayout.h"

#include <array>
#include <optional>
#include <random>

// Chooses moves like a casual player: a tile, then an empty cell it can reach,
// now and then a cell it cannot reach, and sometimes a drag instead of two taps.
class MoveChooser {
public:
    static constexpr HexLayout layout{};
    static constexpr int rows = layout.rows;
    static constexpr int columns = layout.columns;
    using Grid = std::array<std::array<int, columns>, rows>; // tile values, 0 = empty
    using Cell = HexLayout::Cell;
    struct Move {
        Cell from;
        Cell to;
        bool drag = false;
    };

    explicit MoveChooser(unsigned seed) : random_(seed) {}

    // A move on this board, or none when no tile can go anywhere.
    std::optional<Move> ChooseMove(const Grid& grid);

    // Whether a free route of empty cells joins the two cells.
    static bool Reachable(const Grid& grid, Cell from, Cell to);

private:
    std::mt19937 random_;
};
