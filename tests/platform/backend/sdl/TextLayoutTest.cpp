/*
 * Lays out text with LayOutText and a made-up measure instead of a font, so that every expected
 * width can be worked out by hand. The tests cover breaking at newlines and spaces, the styles of
 * runs that meet within a word, the limits on width and number of lines, and how much text gets
 * measured on the way. LineTexts reduces a layout to plain strings where only the breaks matter.
 */
#include "platform/backend/sdl/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every letter is 10 pixels wide, 12 in bold.
int Measure(const std::string& text, bool bold) { return static_cast<int>(text.size()) * (bold ? 12 : 10); }

// Joins the pieces of each line, so a comparison does not depend on how a line is divided. A line
// without pieces becomes an empty string, which is how a blank line shows up.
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
    // A width of 0 means no wrapping. "one two" measures 70, so it fits in 75 and exactly in 70,
    // but not in 69. Without limits, a word that is too long stays whole: "unbreakable" is 110
    // wide in 50. Spaces at a line's end are dropped and those at the start of the text are kept.
    // An empty text still gives one line.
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
        EXPECT_EQ(LineTexts(LayOutText({{c.text, {}, false}}, c.wrapWidth, measure)), c.lines)
            << c.text << " in " << c.wrapWidth;
}

TEST(TextLayoutTest, RunsKeepTheirStyleAndPlaceAcrossWords)
{
    const Color red = Color::red();
    // "ab" + bold "cd" form one word: the line may not break inside it.
    const std::vector<TextRun> runs{{"go ab", {}, false}, {"cd ef", red, true}};
    const TextMeasure measure = Measure;
    const auto lines = LayOutText(runs, 60, measure);
    // "go abcd" would take 50 + 24 = 74 of the 60 pixels, so the whole word moves down, though "go
    // ab" alone would fit. "abcd" takes 44, which leaves no room for "ef".
    ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"go", "abcd", "ef"}));
    const TextLine& word = lines[1];
    ASSERT_EQ(word.pieces.size(), 2u);
    EXPECT_EQ(word.pieces[0].run.text, "ab");
    EXPECT_EQ(word.pieces[0].x, 0);
    EXPECT_EQ(word.pieces[1].run.text, "cd");
    EXPECT_EQ(word.pieces[1].run.color, red);
    EXPECT_TRUE(word.pieces[1].run.bold);
    // The second piece starts where "ab" ends, after two plain letters of 10.
    EXPECT_EQ(word.pieces[1].x, 20);
    EXPECT_EQ(word.width, 20 + 2 * 12);
    EXPECT_TRUE(lines[2].pieces[0].run.bold);
}

TEST(TextLayoutTest, WithinLimitsNoLineIsWiderAndTheLinesStopAtTheMost)
{
    struct Case {
        const char* what;
        std::string text;
        int wrapWidth;
        TextLimits limits;
        std::vector<std::string> lines;
    };
    // A break counted in bytes would fit three of them, one and a half characters, into 30 pixels.
    const std::string e = "\xc3\xa9"; // two bytes: 20 pixels
    // The limits are the widest line and then the most lines, with 0 for no limit. The wrap width
    // moves whole words, while only the widest line cuts through one: with wrap 30 and widest 50,
    // "abcd" at 40 stays whole, but "abcdefgh" at 80 is cut after five letters. A letter that is
    // too wide still gets a line, so the layout always moves on.
    const std::vector<Case> cases{
        {"a word past the widest breaks between letters", "abcdefghij", 0, {35, 0}, {"abc", "def", "ghi", "j"}},
        {"words before it keep their line", "ab cdefghij", 0, {50, 0}, {"ab", "cdefg", "hij"}},
        {"a text that does not wrap wraps at the widest", "one two three", 0, {75, 0}, {"one two", "three"}},
        {"the widest wins over a wider wrap", "abcdefgh", 200, {50, 0}, {"abcde", "fgh"}},
        {"a word over the wrap but within the widest stays whole", "ab abcd", 30, {50, 0}, {"ab", "abcd"}},
        {"a word over both breaks at the widest", "abcdefgh", 30, {50, 0}, {"abcde", "fgh"}},
        {"a letter wider than the widest has a line of its own", "ab", 0, {5, 0}, {"a", "b"}},
        {"a character's bytes stay together", e + e + e, 0, {30, 0}, {e, e, e}},
        {"the lines stop at the most", "a\nb\nc\nd", 0, {0, 2}, {"a", "b"}},
        {"so does a broken word", std::string(100, 'x'), 0, {30, 3}, {"xxx", "xxx", "xxx"}},
        {"no limits: as before", "unbreakable word", 50, {}, {"unbreakable", "word"}},
    };
    const TextMeasure measure = Measure;
    for (const Case& c : cases)
        EXPECT_EQ(LineTexts(LayOutText({{c.text, {}, false}}, c.wrapWidth, measure, c.limits)), c.lines) << c.what;
}

TEST(TextLayoutTest, ABrokenWordKeepsTheStylesOfItsRuns)
{
    const Color red = Color::red();
    const std::vector<TextRun> runs{{"abc", {}, false}, {"def", red, true}};
    const TextMeasure measure = Measure;
    // "abc" takes 30 and a bold "d" would make 42, over 40, so the break falls just where the runs
    // meet.
    const auto lines = LayOutText(runs, 0, measure, {40, 0});
    ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"abc", "def"}));
    // One piece only: nothing of the plain run is carried over to the second line.
    ASSERT_EQ(lines[1].pieces.size(), 1u);
    EXPECT_EQ(lines[1].pieces[0].run.color, red);
    EXPECT_TRUE(lines[1].pieces[0].run.bold);
    EXPECT_EQ(lines[1].width, 36);
}

TEST(TextLayoutTest, AVeryLongWordCostsAboutItsLengthToLayOut)
{
    // A million letters without a space, as a notification title might come: the
    // layout measures far less than a line's worth for every letter.
    std::size_t measured = 0;
    // Adds up the length of every text it is asked to measure, which stands for the cost of the
    // layout.
    const TextMeasure counting = [&measured](const std::string& text, bool bold) {
        measured += text.size();
        return Measure(text, bold);
    };
    const std::string word(1000000, 'x');
    // The word is over the wrap of 450 as well as the widest of 4000, so it is cut at 4000: 400
    // letters a line, 40,000 in the 100 lines allowed.
    const auto lines = LayOutText({{word, {}, false}}, 450, counting, {4000, 100});
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0].width, 4000);
    // Measuring a line again from its start for each added letter would cost 1 + 2 + ... + 400 =
    // 80,200 a line, about 8 million in all, twice this bound.
    EXPECT_LT(measured, 4 * word.size());
}

}
}
