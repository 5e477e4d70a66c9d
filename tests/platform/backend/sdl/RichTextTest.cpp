/*
 * Runs ParseRichText over short texts and compares the runs it returns. A run is a piece of text
 * with an optional colour and a bold flag, and the tags that were understood are gone from it.
 */
#include "platform/backend/sdl/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RichTextTest, TagsBecomeRunStyles)
{
    const Color red = Color::FromRgb(0xff0000);
    // The alpha is written as 128 / 255 because the tag's last two digits, 80, are hexadecimal for
    // 128.
    const Color halfGreen = Color::FromRgb(0x00ff00, 128 / 255.0f);
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Size and italic tags are removed but leave no style, so "big" comes out as a plain run.
    const std::vector<Case> cases{
        {"plain", {{"plain", {}, false}}},
        {"Best <color=#FF0000>1024</color>!", {{"Best ", {}, false}, {"1024", red, false}, {"!", {}, false}}},
        {"<color=#00FF0080>half</color>", {{"half", halfGreen, false}}},
        {"<color=red>a<b>b</b></color>c", {{"a", red, false}, {"b", red, true}, {"c", {}, false}}},
        {"<size=40><i>big</i></size>", {{"big", {}, false}}},
        {"<color=\"red\">q</color>", {{"q", red, false}}},
        // Not tags: they stay as written.
        {"1 < 2 > 0", {{"1 < 2 > 0", {}, false}}},
        {"<color=#12>x</color>", {{"<color=#12>x</color>", {}, false}}},
        {"</b><blink>", {{"</b><blink>", {}, false}}},
        {"<<b>x</b>", {{"<", {}, false}, {"x", {}, true}}},
        {"open <b>bold", {{"open ", {}, false}, {"bold", {}, true}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
}

}
}
