/*
 * Feeds argument lists to CommandLine::Parse and checks the result, which carries either the
 * options or an error text. Good input is compared field by field, bad input by its exact message,
 * so a change of wording in the parser has to be made here too.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryOption)
{
    const auto parsed = CommandLine::Parse({"--headless", "--frames", "120", "--dt", "0.05", "--data-dir", "/tmp/x",
        "--seed", "42", "--script", "play.txt", "--screenshot", "out.png"});
    // Stops the test here on a failed parse, as the next line dereferences the options.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const CommandLine& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.dt, 0.05);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scriptFile, "play.txt");
    EXPECT_EQ(o.screenshotFile, "out.png");
    EXPECT_FALSE(o.autoplay);
}

TEST(CommandLine, DefaultsToSixtyFramesASecondWithoutLimits)
{
    const auto parsed = CommandLine::Parse({});
    ASSERT_TRUE(parsed.options);
    EXPECT_DOUBLE_EQ(parsed.options->dt, 1.0 / 60.0);
    // An option not given stays empty, which keeps it distinct from a given 0.
    EXPECT_FALSE(parsed.options->frames);
    EXPECT_FALSE(parsed.options->seed);
}

TEST(CommandLine, RejectsBadArgumentsWithAClearMessage)
{
    // A missing value is reported as '' and trailing letters, as in 12x, spoil a number.
    // 4294967296 is one more than a 32-bit unsigned seed can hold.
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
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--autoplay", "--script", "a.txt"}, "--autoplay and --script cannot be used together"},
    };
    for (const auto& c : cases) {
        const auto parsed = CommandLine::Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}
