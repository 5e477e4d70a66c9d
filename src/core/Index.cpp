/*
 * Sets and compares a cell's two coordinates by value, without checking their range.
 */
#include "core/Index.h"

Index::Index(std::int32_t _x, std::int32_t _y) : X(_x), Y(_y) {}

void Index::set(std::int32_t _x, std::int32_t _y)
{
    X = _x;
    Y = _y;
}

bool Index::Equals(const Index& index) const { return X == index.X && Y == index.Y; }
