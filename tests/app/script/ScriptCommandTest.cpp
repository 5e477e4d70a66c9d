/*
 * Pins down the script language: ParseScript turns text into a list of commands or into one error,
 * and ReadScript does the same for a file, putting its path before a parse error. A command
 * carries its kind, its line in the script and the fields its kind needs, and the tests read those
 * back by index. Errors are compared word for word, so a change of wording in the parser has to be
 * made here too. The key names in the expected errors are taken from ScriptVerb, so a new key
 * needs no change to them.
 */
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptVerb.h"

#include "support/TempDataDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptCommand, ParsesEveryKindOfLineAndSkipsCommentsAndBlanks)
{
    const auto parsed = ScriptCommand::ParseScript("# first move\n"
                                                   "tap 1 1\n"
                                                   "\n"
                                                   "drag 1 1 1 4   # drag it\n"
                                                   "tapxy 10.5 20\n"
                                                   "wait 0.5\n"
                                                   "frames 3\n"
                                                   "pause\nresume\nkey escape\nscreenshot out.png\nquit\n");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    // Twelve lines give ten commands: the comment line and the blank one leave nothing in the
    // list.
    ASSERT_EQ(parsed.Value().size(), 10u);
    const auto& c = parsed.Value();
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].row, 1);
    EXPECT_EQ(c[0].column, 1);
    EXPECT_EQ(c[1].kind, Kind::Drag);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[1].toColumn, 4);
    EXPECT_EQ(c[2].kind, Kind::TapXY);
    EXPECT_FLOAT_EQ(c[2].x, 10.5f);
    EXPECT_EQ(c[3].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[3].seconds, 0.5);
    EXPECT_EQ(c[4].frames, 3);
    EXPECT_EQ(c[5].kind, Kind::Pause);
    EXPECT_EQ(c[6].kind, Kind::Resume);
    EXPECT_EQ(c[7].kind, Kind::Key);
    EXPECT_EQ(c[7].key, engine::KeyCode::Escape);
    EXPECT_EQ(c[8].file, "out.png");
    EXPECT_EQ(c[9].kind, Kind::Quit);
}

TEST(ScriptCommand, AClickNamesItsButton)
{
    // The blank before # is dropped along with the comment, so the name is just btnPlay.
    const auto parsed = ScriptCommand::ParseScript("frames 1\nclick btnPlay # the home screen's\n");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    ASSERT_EQ(parsed.Value().size(), 2u);
    EXPECT_EQ(parsed.Value()[1].kind, Kind::Click);
    EXPECT_EQ(parsed.Value()[1].name, "btnPlay");
    EXPECT_EQ(parsed.Value()[1].line, 2);
}

TEST(ScriptCommand, KeyLinesNameTheBackFocusAndCursorKeys)
{
    using engine::KeyCode;
    const struct {
        const char* name;
        KeyCode key;
        // None unless a row gives one, so a plain key also has to come back without a modifier.
        KeyCode modifier = KeyCode::None;
    } cases[] = {{"escape", KeyCode::Escape}, {"tab", KeyCode::Tab}, {"shift+tab", KeyCode::Tab, KeyCode::LeftShift},
        {"enter", KeyCode::Return}, {"space", KeyCode::Space}, {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow}, {"q", KeyCode::Q}, {"w", KeyCode::W},
        {"e", KeyCode::E}, {"a", KeyCode::A}, {"s", KeyCode::S}, {"d", KeyCode::D}, {"n", KeyCode::N},
        {"ctrl+n", KeyCode::N, KeyCode::LeftControl}, {"f1", KeyCode::F1}, {"f11", KeyCode::F11},
        {"alt+enter", KeyCode::Return, KeyCode::LeftAlt}};
    for (const auto& c : cases) {
        const auto parsed = ScriptCommand::ParseScript(std::string("key ") + c.name + "\n");
        ASSERT_TRUE(parsed) << c.name << ": " << parsed.ErrorText();
        EXPECT_EQ(parsed.Value()[0].kind, Kind::Key) << c.name;
        EXPECT_EQ(parsed.Value()[0].key, c.key) << c.name;
        EXPECT_EQ(parsed.Value()[0].modifier, c.modifier) << c.name;
        // Ties the parser to the list shown in its error: a key that parses but is not listed
        // fails here.
        EXPECT_NE(ScriptVerb::KeyNames().find(c.name), std::string::npos) << "the error lists " << c.name;
    }
}

TEST(ScriptCommand, ExpectLinesNameWhatTheyLookAt)
{
    using Check = ScriptCommand::Check;
    // On the score line, three blanks stand between the name and the text and two before the #, to
    // show that both runs are trimmed.
    const auto parsed = ScriptCommand::ParseScript("expect scene HomeScene\nexpect shown confirmQuit\n"
                                                   "expect hidden help\nexpect gone PopupRate\n"
                                                   "expect text lblScoreFinished   Score: 120  # the final score\n"
                                                   "expect sounds 0\nexpect moves 3\nexpect text Toast\n");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    const auto& c = parsed.Value();
    ASSERT_EQ(c.size(), 8u);
    // The first five commands name a scene or an object, in script order, so an index here is also
    // the index in the parsed list.
    const std::pair<Check, std::string> named[] = {{Check::Scene, "HomeScene"}, {Check::Shown, "confirmQuit"},
        {Check::Hidden, "help"}, {Check::Gone, "PopupRate"}, {Check::Text, "lblScoreFinished"}};
    for (std::size_t i = 0; i < std::size(named); ++i) {
        EXPECT_EQ(c[i].kind, Kind::Expect) << i;
        EXPECT_EQ(c[i].check, named[i].first) << i;
        EXPECT_EQ(c[i].name, named[i].second) << i;
    }
    EXPECT_EQ(c[4].text, "Score: 120") << "the rest of the line, blanks inside kept, around it dropped";
    EXPECT_EQ(c[5].check, Check::Sounds);
    EXPECT_EQ(c[5].count, 0);
    EXPECT_EQ(c[6].check, Check::Moves);
    EXPECT_EQ(c[6].count, 3);
    // The last line has a name and nothing after it. That is a valid check for an empty label,
    // while "expect text" without a name is refused.
    EXPECT_EQ(c[7].text, "") << "an empty label";
}

TEST(ScriptCommand, ABadLineStopsWithItsNumber)
{
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {"tap 1\n", "line 1: expected 'tap ROW COL'"},
        {"wait 1\ntap 8 0\n", "line 2: no cell at row 8, column 0 (rows 0-7, columns 0-5)"},
        {"tap a b\n", "line 1: no cell at row a, column b (rows 0-7, columns 0-5)"},
        {"drag 0 0 0 6\n", "line 1: drag needs two cells (rows 0-7, columns 0-5)"},
        {"\n\nwait -1\n", "line 3: wait needs a number of seconds from 0 to 86400"},
        {"frames 1.5\n", "line 1: frames needs a whole number of 0 or more"},
        {"tapxy 5 1e39\n", "line 1: tapxy needs two pixel coordinates of 0 or more"},
        {"key f2\n", "line 1: expected 'key KEY', KEY one of " + ScriptVerb::KeyNames()},
        {"frames 1\nkey\n", "line 2: expected 'key KEY', KEY one of " + ScriptVerb::KeyNames()},
        {"key shift tab\n", "line 1: expected 'key KEY', KEY one of " + ScriptVerb::KeyNames()},
        {"expect shown\n", "line 1: expected 'expect shown NAME'"},
        {"expect gone a b\n", "line 1: expected 'expect gone NAME'"},
        {"expect text\n", "line 1: expected 'expect text NAME TEXT'"},
        {"expect sounds -1\n", "line 1: expected 'expect sounds N', N a whole number of 0 or more"},
        {"expect moves many\n", "line 1: expected 'expect moves N', N a whole number of 0 or more"},
        {"expect rain\n",
            "line 1: expected 'expect scene|shown|hidden|gone NAME', 'expect text NAME TEXT' or 'expect sounds|moves N'"},
        {"pause now\n", "line 1: 'pause' takes nothing after it"},
        {"jump 1 2\n", "line 1: unknown command 'jump'"},
        {"frames 1\nclick\n", "line 2: expected 'click NAME'"},
        {"click btnPlay now\n", "line 1: expected 'click NAME'"},
        // The script's own words come back escaped and cut, so that they cannot forge a line.
        {"\x1b[2Jjump\n", "line 1: unknown command '\\x1b[2Jjump'"},
        {"tap \x1b[31m 1\n", "line 1: no cell at row \\x1b[31m, column 1 (rows 0-7, columns 0-5)"},
        {std::string(100, 'z') + "\n", "line 1: unknown command '" + std::string(40, 'z') + "…'"},
        {"screenshot shot\x1b[1m.png\n",
            "line 1: screenshot needs a file name of at most 512 printable characters, without backslashes"},
    };
    for (const auto& c : cases) {
        const auto parsed = ScriptCommand::ParseScript(c.script);
        // An ASSERT, as an accepted script would have no error text to compare.
        ASSERT_FALSE(parsed) << c.script;
        EXPECT_EQ(parsed.ErrorText(), c.error);
    }
}

TEST(ScriptCommand, AScriptFileIsReadWholeAndItsErrorsNameIt)
{
    TempDataDir folder;
    const std::string good = (folder.path() / "good.txt").string();
    std::ofstream(good) << "tap 1 1\nquit\n";
    const auto read = ScriptCommand::ReadScript(good);
    ASSERT_TRUE(read) << read.ErrorText();
    EXPECT_EQ(read.Value().size(), 2u);

    const std::string bad = (folder.path() / "bad.txt").string();
    std::ofstream(bad) << "tap 1 1\nfly 3\n";
    // The path goes before the line number, and the good first line does not save the script: one
    // bad line makes the whole file an error.
    EXPECT_EQ(ScriptCommand::ReadScript(bad).ErrorText(), bad + ": line 2: unknown command 'fly'");
    const std::string missing = (folder.path() / "missing.txt").string();
    EXPECT_EQ(ScriptCommand::ReadScript(missing).ErrorText(),
        "cannot read the script " + missing + " (No such file or directory)");
    // A folder gets a reason of its own, since on Linux opening one for reading can succeed and
    // then fail at the first read.
    EXPECT_EQ(ScriptCommand::ReadScript(folder.path().string()).ErrorText(),
        "cannot read the script " + folder.path().string() + " (a folder)");
}

}
