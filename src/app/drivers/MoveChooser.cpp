/*
 * Lists every pair of tile and empty cell, sorts the pairs by whether a route joins them, and
 * draws one at random. The draws all come from random_, so the same seed and the same boards give
 * the same moves.
 */
#include "app/drivers/MoveChooser.h"

#include <vector>

// A search outward from the start through empty cells. The start's own value is not tested, as it
// holds the tile, but the target must be empty to be found. The same cell given twice yields
// false, because the start is marked as seen.
bool MoveChooser::Reachable(const Grid& grid, Cell from, Cell to)
{
    std::array<std::array<bool, columns>, rows> seen{};
    std::vector<Cell> open{from};
    seen[from.row][from.column] = true;
    while (!open.empty()) {
        const Cell c = open.back();
        open.pop_back();
        for (const Cell n : layout.Neighbours(c)) {
            if (seen[n.row][n.column] || grid[n.row][n.column] != 0)
                continue;
            if (n == to)
                return true;
            seen[n.row][n.column] = true;
            open.push_back(n);
        }
    }
    return false;
}

std::optional<MoveChooser::Move> MoveChooser::ChooseMove(const Grid& grid)
{
    std::vector<Cell> tiles;
    std::vector<Cell> empties;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            (grid[r][c] == 0 ? empties : tiles).push_back({r, c});
    std::vector<Move> reachable;
    std::vector<Move> unreachable;
    for (const Cell tile : tiles)
        for (const Cell empty : empties)
            (Reachable(grid, tile, empty) ? reachable : unreachable).push_back({tile, empty, false});
    // Pairs without a route do not count as moves here. This also ensures that pick never gets an
    // empty list, for which size() - 1 would wrap round.
    if (reachable.empty())
        return std::nullopt;
    const auto pick = [this](const std::vector<Move>& moves) {
        return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random_)];
    };
    // One try in ten goes to a cell the tile cannot reach, as players do.
    Move move = !unreachable.empty() && std::uniform_int_distribution<int>(0, 9)(random_) == 0 ? pick(unreachable)
                                                                                               : pick(reachable);
    // One of four equally likely values means a drag, so about a quarter of the moves are drags.
    move.drag = std::uniform_int_distribution<int>(0, 3)(random_) == 0;
    return move;
}
