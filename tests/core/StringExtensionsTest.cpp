/*
 * Checks that text is wrapped in a color tag with eight upper-case hex digits, in the order red,
 * green, blue, alpha.
 */
#include "core/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>

using engine::Color;
using ZentikCore::Extensions::StringExtensions;

namespace {

TEST(StringExtensionsTest, ToColorWrapsTheTextInRgbaMarkUp)
{
    // In the last case 0.2 × 255 = 51 gives 33, and 0.75 × 255 = 191.25 rounds to BF.
    const struct {
        std::string input;
        Color color;
        std::string expected;
    } cases[] = {
        {"x", Color(1, 0, 0, 1), "<color=#FF0000FF>x</color>"},
        // 0.5 × 255 = 127.5 rounds to 0x80; a channel outside 0 to 1 is clamped.
        {"Score: 12", Color(0, 0.5f, 1, 0), "<color=#0080FF00>Score: 12</color>"},
        {"", Color(2, -1, 0.2f, 0.75f), "<color=#FF0033BF></color>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::ToColor(c.input, c.color), c.expected);
}

}
