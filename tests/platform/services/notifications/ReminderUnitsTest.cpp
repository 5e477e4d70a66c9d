/*
 * Checks the text that ReminderUnits makes for a systemd user service and the timer that starts
 * it, and the folder such units belong in. Nothing is installed or run: paths and a moment go in,
 * and the strings that come out are compared whole. The quoting cases bear on the service text,
 * whose command line holds both the program path and the data folder.
 */
#include "platform/services/notifications/ReminderUnits.h"

#include <gtest/gtest.h>

using services::ReminderUnits;
using namespace std::chrono_literals;

TEST(ReminderUnits, TheServiceRunsTheDeliveryCommandOnItsDataFolder)
{
    // The folder ends in a slash here but not in the expected ExecStart: the slash is dropped
    // before the path is written.
    const ReminderUnits units("/usr/games/ombrel", "/home/player/.local/share/Ombrel/");
    EXPECT_EQ(units.Name(), "ombrel-reminders-0f48c2b92d553dc7");
    EXPECT_EQ(units.ServiceText(),
        "[Unit]\n"
        "Description=Ombrel's reminders that are due\n"
        "\n"
        "[Service]\n"
        "Type=oneshot\n"
        "ExecStart=\"/usr/games/ombrel\" --deliver-reminders --data-dir \"/home/player/.local/share/Ombrel\"\n");
    // The name varies with the data folder, so units made for two data folders do not replace each
    // other.
    EXPECT_NE(ReminderUnits("/usr/games/ombrel", "/home/player/other").Name(), units.Name());
}

TEST(ReminderUnits, TheTimerStartsItOnTheSecondTheReminderIsDueOrJustAfter)
{
    const ReminderUnits units("/usr/games/ombrel", "/data");
    const auto moment = std::chrono::sys_days{std::chrono::year{2027} / 1 / 5} + 17h + 30min + 4s;
    const std::string expected = "[Unit]\n"
                                 "Description=Ombrel's next reminder\n"
                                 "\n"
                                 "[Timer]\n"
                                 "OnCalendar=2027-01-05 17:30:04 UTC\n"
                                 "Persistent=true\n"
                                 "\n"
                                 "[Install]\n"
                                 "WantedBy=timers.target\n";
    EXPECT_EQ(units.TimerText(moment), expected);
    // Never before the reminder is due: a part of a second counts as the next second.
    EXPECT_EQ(units.TimerText(moment - 999ms), expected);
    // 17:30:03.001 was rounded up to 17:30:04 above; 17:30:04.001 may not stay there, as the timer
    // would then fire a millisecond early.
    EXPECT_NE(units.TimerText(moment + 1ms), expected);
}

TEST(ReminderUnits, ArgumentsAreQuotedSoSystemdReadsThemBackAsTheyAre)
{
    const struct {
        std::string argument;
        // Empty where the argument is not valid UTF-8: a stray byte, a cut sequence, an overlong
        // form or a surrogate.
        std::optional<std::string> quoted;
    } cases[] = {
        {"/home/player/Ombrel", "\"/home/player/Ombrel\""},
        {"/home/my games/Ombrel", "\"/home/my games/Ombrel\""},
        {"/home/jos\xc3\xa9/\xe2\x9c\x93", "\"/home/jos\xc3\xa9/\xe2\x9c\x93\""},
        {"/a\"b\\c", "\"/a\\\"b\\\\c\""},
        // Specifiers and variables stay plain text.
        {"/%h/$HOME/${X}", "\"/%%h/$$HOME/$${X}\""},
        // A line break cannot end the line or start a new setting.
        {"/a\nExecStart=/bin/evil\t\x7f", "\"/a\\x0aExecStart=/bin/evil\\x09\\x7f\""},
        {"/bad\xff", std::nullopt},
        {"/cut\xc3", std::nullopt},
        {"/overlong\xc0\xaf", std::nullopt},
        {"/surrogate\xed\xa0\x80", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReminderUnits::Quote(c.argument), c.quoted) << c.argument;
    // One argument that cannot be quoted leaves no service text at all.
    EXPECT_EQ(ReminderUnits("/usr/games/ombrel", "/data\xff").ServiceText(), std::nullopt);
}

TEST(ReminderUnits, UserUnitsLiveInTheUsersConfigurationFolder)
{
    EXPECT_EQ(ReminderUnits::UserUnitFolder("/cfg", "/home/p"), "/cfg/systemd/user");
    EXPECT_EQ(ReminderUnits::UserUnitFolder("", "/home/p"), "/home/p/.config/systemd/user");
    // A relative XDG_CONFIG_HOME is not one (the XDG rules).
    EXPECT_EQ(ReminderUnits::UserUnitFolder("cfg", "/home/p"), "/home/p/.config/systemd/user");
    // Null is what getenv gives for an unset variable; without an absolute home there is nothing
    // to fall back on.
    EXPECT_EQ(ReminderUnits::UserUnitFolder(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(ReminderUnits::UserUnitFolder(nullptr, "relative"), std::nullopt);
}
