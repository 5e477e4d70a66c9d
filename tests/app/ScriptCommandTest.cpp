/*
 * Checks how script text becomes a list of commands, first from strings and then from files. A
 * command keeps the line it came from, and the first bad line turns the whole parse into an error
 * that starts with its number. ReadScript reports the same errors with the file's path in front,
 * and has messages of its own for a path it cannot read.
 */
#include "app/ScriptCommand.h"

#include "support/TempDataDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptCommand, ParsesEveryKindOfLineAndSkipsCommentsAndBlanks)
{
    const auto parsed = ScriptCommand::ParseScript(
        "# first move\n"
        "tap 1 1\n"
        "\n"
        "drag 1 1 1 4   # drag it\n"
        "tapxy 10.5 20\n"
        "wait 0.5\n"
        "frames 3\n"
        "pause\nresume\nkey escape\nscreenshot out.png\nquit\n");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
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
    EXPECT_EQ(c[7].kind, Kind::KeyEscape);
    EXPECT_EQ(c[8].file, "out.png");
    EXPECT_EQ(c[9].kind, Kind::Quit);
}

// The name ends before the trailing comment, whose apostrophe and spaces must not reach it.
TEST(ScriptCommand, AClickNamesItsButton)
{
    const auto parsed = ScriptCommand::ParseScript("frames 1\nclick btnPlay # the home screen's\n");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    ASSERT_EQ(parsed.Value().size(), 2u);
    EXPECT_EQ(parsed.Value()[1].kind, Kind::Click);
    EXPECT_EQ(parsed.Value()[1].name, "btnPlay");
    EXPECT_EQ(parsed.Value()[1].line, 2);
}

TEST(ScriptCommand, ABadLineStopsWithItsNumber)
{
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"tap 1\n", "line 1: expected 'tap ROW COL'"},
        {"wait 1\ntap 8 0\n", "line 2: no cell at row 8, column 0 (rows 0-7, columns 0-5)"},
        {"tap a b\n", "line 1: no cell at row a, column b (rows 0-7, columns 0-5)"},
        {"drag 0 0 0 6\n", "line 1: drag needs two cells (rows 0-7, columns 0-5)"},
        {"\n\nwait -1\n", "line 3: wait needs a number of seconds from 0 to 86400"},
        {"frames 1.5\n", "line 1: frames needs a whole number of 0 or more"},
        {"key enter\n", "line 1: expected 'key escape'"},
        {"pause now\n", "line 1: 'pause' takes nothing after it"},
        {"jump 1 2\n", "line 1: unknown command 'jump'"},
        {"frames 1\nclick\n", "line 2: expected 'click NAME'"},
        {"click btnPlay now\n", "line 1: expected 'click NAME'"},
    };
    for (const auto& c : cases) {
        const auto parsed = ScriptCommand::ParseScript(c.script);
        ASSERT_FALSE(parsed) << c.script;
        EXPECT_EQ(parsed.ErrorText(), c.error);
    }
}

TEST(ScriptCommand, AScriptFileIsReadWholeAndItsErrorsNameIt)
{
    TempDataDir folder;
    const std::string good = (folder.path() / "good.txt").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(good) << "tap 1 1\nquit\n";
    const auto read = ScriptCommand::ReadScript(good);
    ASSERT_TRUE(read) << read.ErrorText();
    EXPECT_EQ(read.Value().size(), 2u);

    const std::string bad = (folder.path() / "bad.txt").string();
    std::ofstream(bad) << "tap 1 1\nfly 3\n";
    EXPECT_EQ(ScriptCommand::ReadScript(bad).ErrorText(), bad + ": line 2: unknown command 'fly'");
    const std::string missing = (folder.path() / "missing.txt").string();
    EXPECT_EQ(ScriptCommand::ReadScript(missing).ErrorText(),
        "cannot read the script " + missing + " (No such file or directory)");
    // A folder does exist, so it gets a reason of its own and not the system's text for a missing
    // file.
    EXPECT_EQ(ScriptCommand::ReadScript(folder.path().string()).ErrorText(),
        "cannot read the script " + folder.path().string() + " (a folder)");
}

}
