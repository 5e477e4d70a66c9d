/*
 * Checks how a JSON text is laid over a set of settings. With leaves its base alone and gives
 * either an error for the whole text, or new settings together with the problems and unknown keys
 * it met, so one bad key does not cost the good ones. The built-in settings are the base in nearly
 * all of the tests. The last test changes the process-wide current settings and has to put them
 * back.
 */
#include "core/GameSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(GameSettings, TheBuiltInValuesAreTheShippedFileWhole)
{
    // The built-in text is laid over default-made settings rather than over BuiltIn(), so a key
    // that the text lacks or misspells shows up as a difference or an unknown key below.
    const auto overlay = GameSettings{}.With(GameSettings::BuiltInText());
    ASSERT_TRUE(overlay) << overlay.ErrorText();
    EXPECT_TRUE(overlay.Value().problems.empty());
    EXPECT_TRUE(overlay.Value().unknownKeys.empty());
    const GameSettings& builtIn = GameSettings::BuiltIn();
    EXPECT_EQ(overlay.Value().settings, builtIn);
    EXPECT_EQ(builtIn.applicationId(), "com.vemdal.ombrel");
    EXPECT_FALSE(builtIn.version().empty());
    EXPECT_FALSE(builtIn.leaderboardAndroid().empty());
    EXPECT_FALSE(builtIn.leaderboardIOS().empty());
    // No service is reached unless a settings file names it.
    EXPECT_EQ(builtIn.remoteConfigUrl(), "");
    EXPECT_EQ(builtIn.databaseUrl(), "");
    EXPECT_EQ(builtIn.storageUrl(), "");
    EXPECT_EQ(builtIn.analyticsUrl(), "");
}

TEST(GameSettings, AKeyReplacesOnlyItsOwnValue)
{
    const GameSettings& base = GameSettings::BuiltIn();
    const auto overlay = base.With(R"({"databaseUrl": "http://127.0.0.1:9000", "leaderboardIOS": "other.board"})");
    ASSERT_TRUE(overlay) << overlay.ErrorText();
    const GameSettings& settings = overlay.Value().settings;
    EXPECT_EQ(settings.databaseUrl(), "http://127.0.0.1:9000");
    EXPECT_EQ(settings.leaderboardIOS(), "other.board");
    EXPECT_EQ(settings.applicationId(), base.applicationId());
    EXPECT_EQ(settings.leaderboardAndroid(), base.leaderboardAndroid());
    EXPECT_EQ(settings.version(), base.version());
    // GameSettings compares by value, so this one check covers the settings as a whole.
    EXPECT_EQ(base.With("{}").Value().settings, base) << "an empty object changes nothing";
}

TEST(GameSettings, KeysOfTheWrongTypeKeepTheBaseValueAndAreNamed)
{
    const GameSettings& base = GameSettings::BuiltIn();
    const auto overlay = base.With(R"({"version": 2, "applicationId": null, "storageUrl": ["x"],
        "leaderboardIOS": {"id": "x"}, "analyticsUrl": true, "databaseUrl": "http://127.0.0.1:1"})");
    ASSERT_TRUE(overlay) << overlay.ErrorText();
    // The problems come in the order of the keys in the text, not sorted: 'version' stands before
    // 'applicationId'. Null counts as a wrong type too, not as a request to clear the value.
    const std::vector<std::string> expected{"'version' must be a string", "'applicationId' must be a string",
        "'storageUrl' must be a string", "'leaderboardIOS' must be a string", "'analyticsUrl' must be a string"};
    EXPECT_EQ(overlay.Value().problems, expected);
    const GameSettings& settings = overlay.Value().settings;
    EXPECT_EQ(settings.version(), base.version());
    EXPECT_EQ(settings.applicationId(), base.applicationId());
    EXPECT_EQ(settings.storageUrl(), base.storageUrl());
    EXPECT_EQ(settings.leaderboardIOS(), base.leaderboardIOS());
    EXPECT_EQ(settings.databaseUrl(), "http://127.0.0.1:1") << "the good key of the same text still applies";
}

TEST(GameSettings, SwitchesAndCountsTakeOnlyTheirOwnType)
{
    const GameSettings& base = GameSettings::BuiltIn();
    EXPECT_TRUE(base.unityTestMode());
    EXPECT_EQ(base.debugUnlockCount(), 5);
    // Zero and false are real values here and must not be taken for "not given", which would leave
    // 5 and true in place.
    const auto good = base.With(R"({"unityTestMode": false, "debugUnlockCount": 0})");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good.Value().problems.empty());
    EXPECT_FALSE(good.Value().settings.unityTestMode());
    EXPECT_EQ(good.Value().settings.debugUnlockCount(), 0);

    // Each text has one bad key and must give exactly one problem. There is no conversion between
    // types: "5" and true are no counts, and 0 is no switch. 2147483648 is one more than a 32-bit
    // int holds and must be refused, not wrapped to a negative count.
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"unityTestMode": "false"})", "'unityTestMode' must be true or false"},
        {R"({"unityTestMode": 0})", "'unityTestMode' must be true or false"},
        {R"({"debugUnlockCount": -1})", "'debugUnlockCount' must be a whole number from 0 to 2147483647"},
        {R"({"debugUnlockCount": 2.5})", "'debugUnlockCount' must be a whole number from 0 to 2147483647"},
        {R"({"debugUnlockCount": 2147483648})", "'debugUnlockCount' must be a whole number from 0 to 2147483647"},
        {R"({"debugUnlockCount": "5"})", "'debugUnlockCount' must be a whole number from 0 to 2147483647"},
        {R"({"debugUnlockCount": true})", "'debugUnlockCount' must be a whole number from 0 to 2147483647"},
        {R"({"supportEmail": 5})", "'supportEmail' must be a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto overlay = base.With(c.json);
        // A bad value still makes a successful overlay; it is reported in the problems, not as an
        // error.
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay.Value().problems, std::vector<std::string>{c.problem});
        EXPECT_EQ(overlay.Value().settings, base);
    }
}

TEST(GameSettings, UnknownKeysAreNamedInTheirOrderAndIgnored)
{
    const auto overlay = GameSettings::BuiltIn().With(R"({"verison": "9", "databaseUrl": "", "adId": 3})");
    ASSERT_TRUE(overlay);
    // Text order again: sorting would put "adId" first. The 3 under "adId" raises no problem,
    // since an unknown key has no type to break.
    EXPECT_EQ(overlay.Value().unknownKeys, (std::vector<std::string>{"verison", "adId"}));
    EXPECT_TRUE(overlay.Value().problems.empty());
    EXPECT_EQ(overlay.Value().settings, GameSettings::BuiltIn());
}

TEST(GameSettings, ATextThatIsNotOneJsonObjectIsAnError)
{
    // Two kinds of failure: text that does not parse, and valid JSON whose top level is not an
    // object, such as 42. The value 1e400 is beyond the range of a double, so the parser itself
    // gives up and the whole text fails, unlike 2147483648 above, which costs just its key.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not valid JSON ("},
        {"{\"version\": ", "not valid JSON ("},
        {"{\"version\": \"1\"} trailing", "not valid JSON ("},
        {"version = 1", "not valid JSON (parse error at line 1, column 1: syntax error"},
        {"{\"debugUnlockCount\": 1e400}", "not valid JSON (number overflow parsing '1e400')"},
        {"[]", "not a JSON object of keys and values"},
        {"\"com.vemdal.ombrel\"", "not a JSON object of keys and values"},
        {"42", "not a JSON object of keys and values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto overlay = GameSettings::BuiltIn().With(c.text);
        ASSERT_FALSE(overlay);
        // Compares the beginning alone, because the parser's own wording follows in some of the
        // cases.
        EXPECT_TRUE(overlay.ErrorText().starts_with(c.error)) << overlay.ErrorText();
        EXPECT_EQ(overlay.ErrorText().find("json.exception"), std::string::npos) << "the parser's tag is left out";
    }
}

TEST(GameSettings, TheCurrentSettingsAreTheBuiltInOnesUntilOthersAreSet)
{
    // Holds only if no earlier test in the same process has left other settings behind.
    EXPECT_EQ(GameSettings::Current(), GameSettings::BuiltIn());
    const GameSettings other = GameSettings::BuiltIn().With(R"({"applicationId": "com.example.test"})").Value().settings;
    GameSettings::SetCurrent(other);
    EXPECT_EQ(GameSettings::Current().applicationId(), "com.example.test");
    // The current settings outlive the test, so without this step later tests would run on the
    // example id.
    GameSettings::SetCurrent(GameSettings::BuiltIn());
    EXPECT_EQ(GameSettings::Current(), GameSettings::BuiltIn());
}

}
