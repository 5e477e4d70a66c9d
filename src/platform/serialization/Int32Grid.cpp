/*
 * Keeps a two-dimensional grid in one vector, both call operators finding their cell through
 * Offset.
 */
#include "platform/serialization/Int32Grid.h"

#include <cassert>
#include <cstddef>

namespace serialization {

Int32Grid::Int32Grid(int rows, int columns) : rows_(rows), columns_(columns)
{
    assert(rows >= 0 && columns >= 0);
    // Both sizes are widened before they are multiplied, so the product is not formed in int.
    cells_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
}

std::int32_t& Int32Grid::operator()(int row, int column) { return cells_[Offset(row, column)]; }

std::int32_t Int32Grid::operator()(int row, int column) const { return cells_[Offset(row, column)]; }

std::size_t Int32Grid::Offset(int row, int column) const
{
    assert(row >= 0 && row < rows_ && column >= 0 && column < columns_);
    // With 4 columns, cell (2, 3) is at 2 * 4 + 3 = 11.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
}

} // namespace serialization
