#include "app/script/ScriptVerb.h"

#include <gtest/gtest.h>

namespace {

// The parser, --help and the errors are made from one table: every form --help
// shows is read by its own row, and a line of its verb with a word too many is
// refused with an error naming the verb.
TEST(ScriptVerb, EveryFormOfTheHelpIsReadByItsOwnRow)
{
    const std::string help = ScriptVerb::Help();
    for (const ScriptVerb& verb : ScriptVerb::All()) {
        const std::string form = verb.Form();
        SCOPED_TRACE(form);
        const auto listed = [&help](const std::string& text) { return help.find(text) != std::string::npos; };
        EXPECT_TRUE(listed("\n  " + form + " ") || listed("\n  " + form + ", ") || listed(", " + form + " "));
        // The form itself, its placeholders as words: read by the row (a bad
        // placeholder value at worst), never an unknown verb or form.
        const auto read = ScriptCommand::ParseScript(form + "\n");
        if (!read) {
            EXPECT_EQ(read.ErrorText().find("unknown command"), std::string::npos) << read.ErrorText();
            EXPECT_EQ(read.ErrorText().find("|"), std::string::npos) << read.ErrorText();
        }
        const auto tooMany = ScriptCommand::ParseScript(form + " x y z w v\n");
        if (verb.name != "expect" || verb.arguments.rfind("text ", 0) != 0) {
            ASSERT_FALSE(tooMany) << "a word too many";
            EXPECT_NE(tooMany.ErrorText().find(std::string(verb.name)), std::string::npos) << tooMany.ErrorText();
        }
    }
}

TEST(ScriptVerb, FormsWithoutHelpOfTheirOwnAreToldWithTheOneBefore)
{
    EXPECT_NE(ScriptVerb::Help().find("\n  pause, resume         send the game to the background"), std::string::npos);
}

}
