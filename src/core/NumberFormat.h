#pragma once

#include <string>

// Numbers as the game's log lines and analytics write them.
class NumberFormat {
public:
    // The shortest text that reads back as the same value of its type, with an
    // upper-case exponent: "6", "0.75", "1E-05", "NaN", "Infinity".
    static std::string Shortest(double value);
    static std::string Shortest(float value);
};
