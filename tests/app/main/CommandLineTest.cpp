/*
 * Checks the command line parser and the two help texts that go with it. A parse gives either the
 * options or one exact error text. The option table returned by Options() also drives a test, so
 * an option added there is checked against the help and the parser without a new case here. The
 * help for the keys is checked for its entries and its line width.
 */
#include "app/main/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Autoplay is left out because it cannot be combined with a script; its flag must then stay false.
TEST(CommandLine, ReadsEveryOption)
{
    const auto parsed = CommandLine::Parse({"--headless", "--frames", "120", "--dt", "0.05", "--data-dir", "/tmp/x",
        "--seed", "42", "--script", "play.txt", "--screenshot", "out.png", "--settings", "my.json", "--scene", "HomeScene",
        "--opened-from-notification", "-7"});
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    const CommandLine& o = parsed.Value();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.dt, 0.05);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scriptFile, "play.txt");
    EXPECT_EQ(o.screenshotFile, "out.png");
    EXPECT_EQ(o.settingsFile, "my.json");
    EXPECT_EQ(o.scene, "HomeScene");
    // A value that starts with a dash is still taken as the argument of the option before it, so
    // negative ids work.
    EXPECT_EQ(o.openedFromNotification, -7);
    EXPECT_FALSE(o.autoplay);
}

TEST(CommandLine, DefaultsToSixtyFramesASecondWithoutLimits)
{
    const auto parsed = CommandLine::Parse({});
    ASSERT_TRUE(parsed);
    EXPECT_DOUBLE_EQ(parsed.Value().dt, 1.0 / 60.0);
    EXPECT_FALSE(parsed.Value().frames);
    EXPECT_FALSE(parsed.Value().seed);
    // The empty texts mean that nothing was chosen, and a caller can rely on that because the
    // parser refuses an empty --settings or --scene.
    EXPECT_EQ(parsed.Value().settingsFile, "") << "the shipped and the player's settings";
    EXPECT_EQ(parsed.Value().scene, "") << "the game's own first screen";
    EXPECT_FALSE(parsed.Value().openedFromNotification);
}

TEST(CommandLine, RejectsBadArgumentsWithAClearMessage)
{
    // An empty argument counts as a missing one for the file and the screen name. The two large
    // numbers are each one past their range: 4294967296 for an unsigned and 2147483648 for a
    // signed 32-bit value. The pairs at the end hold options that are valid alone and fail only
    // together.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--frames"}, "--frames needs a whole number of frames (0 or more), got ''"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames (0 or more), got '-3'"},
        {{"--frames", "12x"}, "--frames needs a whole number of frames (0 or more), got '12x'"},
        {{"--dt", "0"}, "--dt needs a frame duration in seconds above 0 and at most 1, got '0'"},
        {{"--dt", "nan"}, "--dt needs a frame duration in seconds above 0 and at most 1, got 'nan'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--settings"}, "--settings needs a file"},
        {{"--settings", ""}, "--settings needs a file"},
        {{"--scene"}, "--scene needs the name of a screen"},
        {{"--scene", ""}, "--scene needs the name of a screen"},
        {{"--opened-from-notification", "x"},
            "--opened-from-notification needs a notification id (a whole number), got 'x'"},
        {{"--opened-from-notification", "2147483648"},
            "--opened-from-notification needs a notification id (a whole number), got '2147483648'"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--autoplay", "--script", "a.txt"}, "--autoplay and --script cannot be used together"},
        {{"--deliver-reminders", "--opened-from-notification", "3"},
            "--deliver-reminders and --opened-from-notification cannot be used together"},
    };
    for (const auto& c : cases) {
        const auto parsed = CommandLine::Parse(c.args);
        // Stops at the first case that parses, since there would be no error text to compare.
        ASSERT_FALSE(parsed) << c.error;
        EXPECT_EQ(parsed.ErrorText(), c.error);
    }
}

// --help and the parser are made from one table: each option --help shows is one the
// parser takes, and one that wants an argument says so by its own name without one.
TEST(CommandLine, EveryOptionOfTheHelpIsReadAndNamedInItsErrors)
{
    const std::string usage = CommandLine::Usage();
    for (const CommandLine::Option& option : CommandLine::Options()) {
        const std::string name(option.name);
        SCOPED_TRACE(name);
        // The newline and two spaces tie the match to the start of an entry, so a mention inside
        // another option's description does not count. The space after the name keeps a longer
        // option with the same beginning from matching.
        EXPECT_NE(usage.find("\n  " + name + (option.argument.empty() ? " " : " " + std::string(option.argument))),
            std::string::npos);
        // Given alone, a plain flag must parse, while an option with an argument must fail with a
        // message that begins with its name; rfind at position 0 tests just that beginning.
        const auto alone = CommandLine::Parse({name});
        if (option.argument.empty())
            EXPECT_TRUE(alone) << alone.ErrorText();
        else
            EXPECT_EQ(alone.ErrorText().rfind(name + " needs ", 0), 0u) << alone.ErrorText();
    }
    const auto shortHelp = CommandLine::Parse({"-h"});
    ASSERT_TRUE(shortHelp);
    EXPECT_TRUE(shortHelp.Value().help);
    // The space in the search text matters: without it the -h inside --help would match.
    EXPECT_EQ(usage.find("-h "), std::string::npos) << "the short name is not shown";
}

// The keys a desktop player reaches for are all named, each at the start of its
// entry, in lines that fit a terminal of 80 columns.
TEST(CommandLine, TheHelpNamesEveryKeyOfTheWindowInLinesOfEightyColumns)
{
    const std::string keys = CommandLine::KeysHelp();
    for (const char* form : {"mouse", "arrow keys", "Q W E / A S D", "Tab, Shift+Tab", "Enter or Space", "Escape", "F1",
             "Ctrl+N", "F11, Alt+Enter", "Ctrl+Q"})
        EXPECT_NE(keys.find(std::string("\n  ") + form + " "), std::string::npos) << form;
    // Each step measures the text from start up to the next newline, which is itself not counted,
    // then moves start just past it.
    std::size_t start = 0;
    for (std::size_t end = keys.find('\n'); end != std::string::npos; start = end + 1, end = keys.find('\n', start))
        EXPECT_LE(end - start, 80u) << keys.substr(start, end - start);
}

}
