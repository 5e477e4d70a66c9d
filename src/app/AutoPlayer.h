#pragma once

#include <array>
#include <optional>
#include <random>

// Chooses moves like a casual player: a tile, then an empty cell it can reach,
// now and then a cell it cannot reach, and sometimes a drag instead of two taps.
class AutoPlayer {
public:
    static constexpr int rows = 8;
    static constexpr int columns = 6;
    using Grid = std::array<std::array<int, columns>, rows>; // tile values, 0 = empty

    struct Cell {
        int row = 0;
        int column = 0;
        bool operator==(const Cell&) const = default;
    };
    struct Move {
        Cell from;
        Cell to;
        bool drag = false;
    };

    explicit AutoPlayer(unsigned seed) : random_(seed) {}

    // A move on this board, or none when no tile can go anywhere.
    std::optional<Move> ChooseMove(const Grid& grid);

    // Whether a free route of empty cells joins the two cells.
    static bool Reachable(const Grid& grid, Cell from, Cell to);

private:
    std::mt19937 random_;
};
