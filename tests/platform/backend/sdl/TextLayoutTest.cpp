/*
 * Checks how styled text is broken into lines and where its pieces are placed. The tests hand
 * LayOutText their runs, a wrap width and a measure with fixed letter widths, so each expected
 * width can be worked out by hand without a font.
 */
#include "platform/backend/sdl/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every letter is 10 pixels wide, 12 in bold.
int Measure(const std::string& text, bool bold) { return static_cast<int>(text.size()) * (bold ? 12 : 10); }

// Joins the pieces of each line. A line without pieces gives an empty string, so blank lines still
// count in the comparison.
std::vector<std::string> LineTexts(const std::vector<TextLine>& lines)
{
    std::vector<std::string> texts;
    for (const TextLine& line : lines) {
        std::string text;
        for (const TextPiece& piece : line.pieces)
            text += piece.run.text;
        texts.push_back(text);
    }
    return texts;
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndBetweenWordsThatDoNotFit)
{
    struct Case {
        const char* text;
        int wrapWidth;
        std::vector<std::string> lines;
    };
    // "one two" is 7 letters, 70 pixels: it fits in 75 and exactly in 70, but not in 69. Width 0
    // means no wrapping, and a word wider than the limit stays whole. Spaces at the end of a line
    // go, those at its start stay.
    const std::vector<Case> cases{
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"unbreakable word", 50, {"unbreakable", "word"}},
        {"top\n\nbottom", 0, {"top", "", "bottom"}},
        {"  indented  \nnext", 0, {"  indented", "next"}},
        {"a   b", 20, {"a", "b"}},
        {"", 0, {""}},
    };
    const TextMeasure measure = Measure;
    for (const Case& c : cases)
        EXPECT_EQ(LineTexts(LayOutText({{c.text, {}, false}}, c.wrapWidth, measure)), c.lines) << c.text << " in " << c.wrapWidth;
}

TEST(TextLayoutTest, RunsKeepTheirStyleAndPlaceAcrossWords)
{
    const Color red = Color::red();
    // "ab" + bold "cd" form one word: the line may not break inside it.
    const std::vector<TextRun> runs{{"go ab", {}, false}, {"cd ef", red, true}};
    const TextMeasure measure = Measure;
    // "go abcd" would take 20 + 10 + 20 + 24 = 74 pixels, over the limit of 60, so the break falls
    // before "ab" although the style changes only after it.
    const auto lines = LayOutText(runs, 60, measure);
    ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"go", "abcd", "ef"}));
    const TextLine& word = lines[1];
    ASSERT_EQ(word.pieces.size(), 2u);
    EXPECT_EQ(word.pieces[0].run.text, "ab");
    EXPECT_EQ(word.pieces[0].x, 0);
    EXPECT_EQ(word.pieces[1].run.text, "cd");
    EXPECT_EQ(word.pieces[1].run.color, red);
    EXPECT_TRUE(word.pieces[1].run.bold);
    EXPECT_EQ(word.pieces[1].x, 20);
    EXPECT_EQ(word.width, 20 + 2 * 12);
    EXPECT_TRUE(lines[2].pieces[0].run.bold);
}

}
}
