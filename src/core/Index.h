#pragma once

#include <cstdint>

// A cell coordinate of the board: X is the row, Y the column. Each cell holds its
// own Index object (through a shared pointer), so comparing two of those pointers
// asks whether they belong to the same cell, and Equals compares the coordinates.
class Index {
public:
    Index(std::int32_t _x, std::int32_t _y);

    void set(std::int32_t _x, std::int32_t _y);
    bool Equals(const Index& index) const;

    std::int32_t X;
    std::int32_t Y;
};
