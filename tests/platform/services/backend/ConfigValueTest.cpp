/*
 * Checks two steps of reading remote settings. RemoteConfigAnswer::Read turns a JSON object into
 * ordered pairs of key and text, or gives a refusal with its reason. ConfigValue holds one key and
 * text, parses the text strictly when a number is asked for, and throws ConfigValueError when it
 * does not fit. Tables of input cover both, down to the wording of the errors.
 */
#include "platform/services/backend/ConfigValue.h"
#include "platform/services/backend/RemoteConfigAnswer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using services::ConfigValue;
using services::ConfigValueError;

namespace {

// Turns a refusal into an empty optional, so that a table row can state it as a value. Another
// kind of exception passes through and fails the test.
std::optional<std::int64_t> Long(const std::string& text)
{
    try {
        return ConfigValue("k", text).LongValue();
    } catch (const ConfigValueError&) {
        return std::nullopt;
    }
}

std::optional<double> Double(const std::string& text)
{
    try {
        return ConfigValue("k", text).DoubleValue();
    } catch (const ConfigValueError&) {
        return std::nullopt;
    }
}

TEST(ConfigValueTest, NumbersAreReadOnlyFromTheirExactText)
{
    // An empty optional means that the reader must throw. 9223372036854775808 is one more than the
    // largest 64-bit integer, so only the double reader takes it; 1e5 is a whole number but not
    // written as an integer, so LongValue refuses it; 1e999 is too large even for a double.
    const struct {
        std::string text;
        std::optional<std::int64_t> asLong;
        std::optional<double> asDouble;
    } cases[] = {
        {"1", 1, 1.0},
        {"-3", -3, -3.0},
        {"0", 0, 0.0},
        {"9223372036854775807", INT64_MAX, 9223372036854775807.0},
        {"0.5", std::nullopt, 0.5},
        {"1e5", std::nullopt, 1e5},
        {"true", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0},
        {"1e999", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Long(c.text), c.asLong) << c.text;
        EXPECT_EQ(Double(c.text), c.asDouble) << c.text;
    }
}

TEST(ConfigValueTest, FailuresNameTheKeyAndTheReason)
{
    // A read that does not throw gives "no failure", so a missing exception shows up as a plain
    // difference in text.
    const auto message = [](auto read) {
        try {
            read();
        } catch (const ConfigValueError& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message([] { ConfigValue("isOn", "true").LongValue(); }),
        "The remote value of isOn is not an integer: \"true\"");
    // Twenty digits are a well-formed integer, so the reason must be the range and not the form.
    EXPECT_EQ(message([] { ConfigValue("n", "99999999999999999999").LongValue(); }),
        "The remote value of n is out of range for a 64-bit integer: \"99999999999999999999\"");
    EXPECT_EQ(message([] { ConfigValue("f", "1e999").DoubleValue(); }),
        "The remote value of f is out of range for a number: \"1e999\"");
    // Long values are cut in the message: of the 50 characters, 40 are quoted and three dots
    // follow.
    EXPECT_EQ(message([] { ConfigValue("f", std::string(50, 'x')).DoubleValue(); }),
        "The remote value of f is not a number: \"" + std::string(40, 'x') + "...\"");
}

TEST(RemoteConfigAnswerTest, ValuesKeepTheirTextInTheAnswersOrder)
{
    const auto answer = services::RemoteConfigAnswer::Read(
        R"({"priority_ads": "UnityAds", "n": 1, "f": 0.5, "on": true, "off": false, "neg": -3, "big": 1e300})");
    // The refusal is dereferenced only when the assertion fails, and then it is present.
    ASSERT_FALSE(answer.refusal) << *answer.refusal;
    // A vector of pairs compares the order too, which a map would lose. 1e300 is expected as
    // 1e+300: the number is formatted anew and not copied from the body.
    const std::vector<std::pair<std::string, std::string>> expected = {{"priority_ads", "UnityAds"}, {"n", "1"},
        {"f", "0.5"}, {"on", "true"}, {"off", "false"}, {"neg", "-3"}, {"big", "1e+300"}};
    EXPECT_EQ(answer.values, expected);
}

TEST(RemoteConfigAnswerTest, AnswersOfTheWrongFormAreRefused)
{
    // The bodies refused for their UTF-8 are otherwise well-formed JSON objects, so only the
    // encoding can be the reason. Of the two nested bodies, the unclosed one is invalid JSON,
    // while the balanced one is valid and is refused for being an array.
    const struct {
        std::string body;
        std::string refusal;
    } cases[] = {
        {"", "the answer is not valid JSON"},
        {"<html>oops</html>", "the answer is not valid JSON"},
        {R"({"a": "x")", "the answer is not valid JSON"},
        {"[1, 2]", "the answer is not a JSON object"},
        {"null", "the answer is not a JSON object"},
        {R"("text")", "the answer is not a JSON object"},
        {R"({"a": null})", "the value of a is not a string, number or boolean"},
        {R"({"a": [1]})", "the value of a is not a string, number or boolean"},
        {R"({"a": {"b": 1}})", "the value of a is not a string, number or boolean"},
        {"{\"a\": \"\xff\"}", "the answer is not valid UTF-8"},
        {"{\"a\": \"\xc0\xaf\"}", "the answer is not valid UTF-8"},
        {"{\"a\": \"\xed\xa0\x80\"}", "the answer is not valid UTF-8"},
        {"{\"a\": \"\xf4\x90\x80\x80\"}", "the answer is not valid UTF-8"},
        {"{\"a\": \"\xe2\x82\"}", "the answer is not valid UTF-8"},
        // Deep nesting from a hostile server costs no stack.
        {std::string(200000, '['), "the answer is not valid JSON"},
        {std::string(200000, '[') + std::string(200000, ']'), "the answer is not a JSON object"},
    };
    for (const auto& c : cases) {
        const auto answer = services::RemoteConfigAnswer::Read(c.body);
        // A body that is wrongly taken reads as "accepted" in the failure message.
        EXPECT_EQ(answer.refusal.value_or("accepted"), c.refusal) << c.body;
        EXPECT_TRUE(answer.values.empty()) << c.body;
    }
}

TEST(RemoteConfigAnswerTest, WellFormedUtf8IsAccepted)
{
    const auto answer = services::RemoteConfigAnswer::Read("{\"t\": \"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}");
    ASSERT_FALSE(answer.refusal);
    // The text must come back byte for byte, with nothing escaped or replaced.
    EXPECT_EQ(answer.values.at(0).second, "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}

}
