/*
 * Keeps all cells in one vector, row after row, with Offset as the only place that turns a row and
 * a column into a position. New cells are value-initialized, so numbers start at 0 and pointers at
 * null.
 */
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

// A rectangular grid indexed [row, column], as the board stores its cells.
template <class T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int rows, int columns)
        : rows_(rows), columns_(columns), items_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns))
    {
    }

    // Length of dimension 0 (rows) or 1 (columns).
    int GetLength(int dimension) const { return dimension == 0 ? rows_ : columns_; }

    T& operator()(int row, int column) { return items_[Offset(row, column)]; }
    const T& operator()(int row, int column) const { return items_[Offset(row, column)]; }

private:
    std::size_t Offset(int row, int column) const
    {
        assert(row >= 0 && row < rows_ && column >= 0 && column < columns_);
        // With 4 columns, row 2 and column 1 give 2 * 4 + 1 = item 9.
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<T> items_;
};
