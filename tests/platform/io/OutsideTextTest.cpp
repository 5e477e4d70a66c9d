#include "platform/io/OutsideText.h"

#include <gtest/gtest.h>

#include <string>

using io::OutsideText;

namespace {

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

}

// What may reach a log line from outside: it can neither start a line of its own nor
// drive a terminal, and text that is not UTF-8 is shown byte by byte.
TEST(OutsideText, ControlCharactersEscapesAndBytesThatAreNotUtf8AreWrittenAsEscapes)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text, with \"quotes\"", "plain text, with \"quotes\""},
        {"two\nlines", "two\\nlines"},
        {"a\r\n[error] forged", "a\\r\\n[error] forged"},
        {"tab\there", "tab\\there"},
        {"back\\slash", "back\\\\slash"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
        // C1 controls: U+0085 (next line) and U+009B (CSI) in UTF-8.
        {"\xc2\x85 and \xc2\x9b"
         "31m",
            "\\xc2\\x85 and \\xc2\\x9b"
            "31m"},
        // Just past the C1 range, and letters of every length, stay as they are.
        {"\xc2\xa0 é 日本 😀", "\xc2\xa0 é 日本 😀"},
        // Not UTF-8: a lone continuation byte, an overlong slash, a surrogate, past
        // U+10FFFF, bytes that never start a character, and a character cut short.
        {"a\x80z", "a\\x80z"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xfe\xff", "\\xfe\\xff"},
        {"end \xe6\x97", "end \\xe6\\x97"},
        {"\xe6\x97 then more", "\\xe6\\x97 then more"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutsideText::Escape(c.text), c.shown) << c.shown;
}

// The cut counts characters (an escaped one as one), never splits one, and says where
// it cut with "…".
TEST(OutsideText, TextPastTheLimitIsCutAfterWholeCharactersWithAnEllipsis)
{
    const std::string a511(511, 'a');
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"", ""},
        {std::string(512, 'a'), std::string(512, 'a')},
        {std::string(513, 'a'), std::string(512, 'a') + "…"},
        {std::string(100000, 'a'), std::string(512, 'a') + "…"},
        {a511 + "é", a511 + "é"},
        {a511 + "日本", a511 + "日…"},
        {a511 + "😀😀", a511 + "😀…"},
        {Repeat("日", 600), Repeat("日", 512) + "…"},
        {std::string(600, '\n'), Repeat("\\n", 512) + "…"},
        {a511 + "\x1b[2J", a511 + "\\x1b…"},
        {a511 + "\xff\xfe", a511 + "\\xff…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutsideText::Escape(c.text), c.shown) << c.text.size() << " bytes";
    EXPECT_EQ(OutsideText::Escape("abcdef", 3), "abc…");
    EXPECT_EQ(OutsideText::Escape("abc", 3), "abc");
    EXPECT_EQ(OutsideText::Escape("abc", 0), "…");
}

// A cut alone keeps the text as it is, line breaks and all, up to the same limit.
TEST(OutsideText, ACutKeepsTheTextAsItIsUpToTheLimit)
{
    const std::string a511(511, 'a');
    EXPECT_EQ(OutsideText::Cut("two\nlines"), "two\nlines");
    EXPECT_EQ(OutsideText::Cut(std::string(513, 'a')), std::string(512, 'a') + "…");
    EXPECT_EQ(OutsideText::Cut(a511 + "日本"), a511 + "日…");
    EXPECT_EQ(OutsideText::Cut(a511 + "😀"), a511 + "😀");
    EXPECT_EQ(OutsideText::Cut("abcdef", 3), "abc…");
}
