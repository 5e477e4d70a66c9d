/*
 * Checks the text a number is printed as: the fewest digits that read back to the same value, with
 * a signed exponent of at least two digits for very large or small ones.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(NumberFormat, TheShortestTextThatReadsBackTheSame)
{
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {6, "6"},
        {0.75, "0.75"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1e-05, "1E-05"},
        {1e20, "1E+20"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : doubles)
        EXPECT_EQ(NumberFormat::Shortest(c.value), c.text) << c.text;
    // A float prints its own shortest digits, not those of the double it widens to.
    EXPECT_EQ(NumberFormat::Shortest(0.1f), "0.1");
    // Widening keeps the float's rounding error, which the double's digits then have to show.
    EXPECT_EQ(NumberFormat::Shortest(static_cast<double>(0.1f)), "0.10000000149011612");
}

}
