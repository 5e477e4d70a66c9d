/*
 * Writes a float or double as the shortest text that reads back as the same value, with a capital
 * E before an exponent.
 */
#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace {

// Keeps the argument's own width: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
template <class T>
std::string ShortestOf(T value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string result(text, end);
    for (char& c : result)
        if (c == 'e')
            c = 'E';
    return result;
}

}

std::string NumberFormat::Shortest(double value) { return ShortestOf(value); }

std::string NumberFormat::Shortest(float value) { return ShortestOf(value); }
