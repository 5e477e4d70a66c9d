#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace serialization {

// A rectangular grid of Int32, C#'s int[rows, columns], indexed like the
// board's grids: grid(row, column), GetLength(0) rows, GetLength(1) columns.
class Int32Grid {
public:
    Int32Grid() = default;
    // Every cell 0. Negative sizes are a programming error.
    Int32Grid(int rows, int columns);

    int GetLength(int dimension) const { return dimension == 0 ? rows_ : columns_; }

    std::int32_t& operator()(int row, int column);
    std::int32_t operator()(int row, int column) const;

    // All cells, row by row.
    std::span<const std::int32_t> Cells() const { return cells_; }
    std::span<std::int32_t> Cells() { return cells_; }

    friend bool operator==(const Int32Grid&, const Int32Grid&) = default;

private:
    std::size_t Offset(int row, int column) const;

    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::int32_t> cells_;
};

} // namespace serialization
