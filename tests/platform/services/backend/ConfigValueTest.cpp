/*
 * Pins down how a server's JSON answer becomes settings that can be read by type.
 * RemoteConfigAnswer::Read either refuses the whole body with a reason and no values, or gives one
 * ConfigValue per top-level key. A ConfigValue converts its text only when it is read, and a
 * failed read throws a ConfigValueError that names the key. A bad value therefore spoils the reads
 * of its own key and not the rest of the answer. The helpers turn these throws into optionals or
 * texts that can be compared.
 */
#include "platform/services/backend/ConfigValue.h"
#include "platform/services/backend/RemoteConfigAnswer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using services::ConfigValue;
using services::ConfigValueError;

namespace {

// Only a ConfigValueError counts as "no integer"; another exception would pass through and fail
// the test.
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
    // Both reads are tried on the same text. "1e5" is a whole number but not written as an
    // integer, so only the double read takes it. 9223372036854775808 is one more than INT64_MAX,
    // so it fails as an integer and still works as a double. Spaces, a plus sign, hex, nan and inf
    // are refused by both.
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

std::string Failure(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ConfigValueError& e) {
        return e.what();
    }
    // Stands in for a message, so a read that wrongly succeeds shows up as a plain mismatch.
    return "no failure";
}

TEST(ConfigValueTest, FailuresNameTheKeyAndTheReason)
{
    EXPECT_EQ(Failure([] { ConfigValue("isOn", "true").LongValue(); }),
        "The remote value of isOn is not an integer: \"true\"");
    // The text is a well-formed integer of 20 digits, so the reason given is its range and not its
    // form.
    EXPECT_EQ(Failure([] { ConfigValue("n", "99999999999999999999").LongValue(); }),
        "The remote value of n is out of range for a 64-bit integer: \"99999999999999999999\"");
    EXPECT_EQ(Failure([] { ConfigValue("f", "1e999").DoubleValue(); }),
        "The remote value of f is out of range for a number: \"1e999\"");
    // Only the first 40 of the 50 letters are quoted, and the ellipsis inside the quotes marks the
    // cut.
    EXPECT_EQ(Failure([] { ConfigValue("f", std::string(50, 'x')).DoubleValue(); }),
        "The remote value of f is not a number: \"" + std::string(40, 'x') + "\u2026\"");
}

// A server's text quoted in a message can neither start a log line of its own nor
// drive a terminal, nor be cut inside a character.
TEST(ConfigValueTest, QuotedValuesAreEscapedAndCutWhole)
{
    // The line break and the escape character must come out as visible text, a backslash followed
    // by n or x1b, so the message stays on one line.
    EXPECT_EQ(Failure([] { ConfigValue("n", "1\n[error] forged\x1b[2J").LongValue(); }),
        "The remote value of n is not an integer: \"1\\n[error] forged\\x1b[2J\"");
    // The 39 letters and the first two-byte character take 41 bytes. That character is the 40th
    // and is kept whole, where a cut at byte 40 would split it; the second one gives way to the
    // ellipsis.
    EXPECT_EQ(Failure([] { ConfigValue("n", std::string(39, 'x') + "\xc3\xa9\xc3\xa9").LongValue(); }),
        "The remote value of n is not an integer: \"" + std::string(39, 'x') + "\xc3\xa9\u2026\"");
}

TEST(ConfigValueTest, TextsOverTheCapAndUnreadableValuesFailEveryRead)
{
    // The cap is inclusive: 4096 bytes can still be read, and one more makes each read fail.
    const std::string atCap(ConfigValue::maxTextBytes, 'a');
    EXPECT_EQ(ConfigValue("t", atCap).StringValue(), atCap);

    const ConfigValue tooLong("t", atCap + "a");
    // The reason is a sentence fragment: the message puts the key before it and a full stop after
    // it.
    const ConfigValue nested = ConfigValue::Unreadable("t", "is not a string, number or boolean");
    const std::string longer = "The remote value of t is longer than 4096 bytes.";
    const std::string notPlain = "The remote value of t is not a string, number or boolean.";
    // Making such a value does not throw; its reads do, the plain text read included. The key
    // stays available, so the value can still be matched to its setting.
    for (const auto& [value, message] : {std::pair{&tooLong, longer}, std::pair{&nested, notPlain}}) {
        EXPECT_EQ(Failure([&] { value->StringValue(); }), message);
        EXPECT_EQ(Failure([&] { value->LongValue(); }), message);
        EXPECT_EQ(Failure([&] { value->DoubleValue(); }), message);
        EXPECT_EQ(value->key(), "t");
    }
}

// The key and either its text or, for an unreadable value, what reading it says.
std::vector<std::pair<std::string, std::string>> Read(const services::RemoteConfigAnswer& answer)
{
    std::vector<std::pair<std::string, std::string>> read;
    for (const ConfigValue& value : answer.values) {
        std::string text;
        try {
            text = value.StringValue();
        } catch (const ConfigValueError& e) {
            // The angle brackets set a failure apart from a value that happens to hold the same
            // words.
            text = std::string("<") + e.what() + ">";
        }
        read.emplace_back(value.key(), text);
    }
    return read;
}

TEST(RemoteConfigAnswerTest, ValuesKeepTheirTextInTheAnswersOrder)
{
    // Numbers must keep the digits the server sent. 99999999999999999999 fits no 64-bit integer
    // and 18446744073709551615 no signed one, and passing either through a double would change its
    // digits.
    const auto answer = services::RemoteConfigAnswer::Read(
        R"({"priority_ads": "UnityAds", "n": 1, "f": 0.5, "on": true, "off": false, "neg": -3, "big": 1e300,)"
        R"( "huge": 99999999999999999999, "u": 18446744073709551615})");
    ASSERT_FALSE(answer.refusal) << *answer.refusal;
    const std::vector<std::pair<std::string, std::string>> expected = {{"priority_ads", "UnityAds"}, {"n", "1"},
        {"f", "0.5"}, {"on", "true"}, {"off", "false"}, {"neg", "-3"}, {"big", "1e300"}, {"huge", "99999999999999999999"},
        {"u", "18446744073709551615"}};
    EXPECT_EQ(Read(answer), expected);
    using Kind = ConfigValue::Kind;
    // The kind records the JSON type, which the text alone cannot tell: true and "true" would both
    // read as the same text.
    std::vector<Kind> kinds;
    for (const ConfigValue& value : answer.values)
        kinds.push_back(value.kind());
    EXPECT_EQ(kinds,
        (std::vector<Kind>{Kind::Text, Kind::Number, Kind::Number, Kind::Boolean, Kind::Boolean, Kind::Number, Kind::Number,
            Kind::Number, Kind::Number}));
}

// Whatever a key no field reads holds, the rest of the answer still applies; a
// key a field reads refuses its own value when read.
TEST(RemoteConfigAnswerTest, ValuesNoFieldCouldTakeAreKeptUnreadableUnderTheirKey)
{
    // The final ">" is the closing bracket that Read puts around a failure.
    const std::string notPlain = "is not a string, number or boolean.>";
    // 100000 levels of nesting have to be skipped without one call per level, which could exhaust
    // the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The plain key comes last, so it is found only if reading goes on correctly after each odd
    // value, including the one of 900 KB.
    const auto answer = services::RemoteConfigAnswer::Read(R"({"a": null, "b": [1, {"x": "y"}], "c": {"d": {"e": 1}},)"
                                                           R"( "deep": )" +
        deep + R"(, "long": ")" + std::string(900 * 1024, 'z') + R"(", "priority_ads": "UnityAds"})");
    ASSERT_FALSE(answer.refusal) << *answer.refusal;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "<The remote value of a " + notPlain},
        {"b", "<The remote value of b " + notPlain},
        {"c", "<The remote value of c " + notPlain},
        {"deep", "<The remote value of deep " + notPlain},
        {"long", "<The remote value of long is longer than 4096 bytes.>"},
        {"priority_ads", "UnityAds"},
    };
    EXPECT_EQ(Read(answer), expected) << "nothing inside a nested value is taken for a key";
}

TEST(RemoteConfigAnswerTest, AKeyGivenTwiceKeepsItsFirstPlaceAndItsLastValue)
{
    // The unreadable [3] in the middle leaves no trace: "4" replaces it, while "a" stays ahead of
    // "b".
    const auto answer = services::RemoteConfigAnswer::Read(R"({"a": "1", "b": "2", "a": [3], "a": "4"})");
    ASSERT_FALSE(answer.refusal);
    EXPECT_EQ(Read(answer), (std::vector<std::pair<std::string, std::string>>{{"a", "4"}, {"b", "2"}}));
}

TEST(RemoteConfigAnswerTest, OnlyAnAnswerThatIsNotOneJsonObjectIsRefused)
{
    // The whole body is checked before its shape is judged: 200000 opening brackets alone are
    // invalid JSON, but once closed they are valid and merely no object. The UTF-8 cases are a
    // byte that never occurs, an overlong form, a surrogate, a code point above U+10FFFF and a
    // sequence cut short; the last case has the bad byte in a key.
    const struct {
        std::string body;
        std::string refusal;
    } cases[] = {
        {"", "the answer is not valid JSON"},
        {"<html>oops</html>", "the answer is not valid JSON"},
        {R"({"a": "x")", "the answer is not valid JSON"},
        {R"({"a": "x"} {"b": 1})", "the answer is not valid JSON"},
        {R"({"a": [1, 2})", "the answer is not valid JSON"},
        {"[1, 2]", "the answer is not a JSON object"},
        {R"([{"a": "x"}])", "the answer is not a JSON object"},
        {"null", "the answer is not a JSON object"},
        {R"("text")", "the answer is not a JSON object"},
        {"{\"a\": \"\xff\"}", "the answer is not valid UTF-8"},
        {"{\"a\": \"\xc0\xaf\"}", "the answer is not valid UTF-8"},
        {"{\"a\": \"\xed\xa0\x80\"}", "the answer is not valid UTF-8"},
        {"{\"a\": \"\xf4\x90\x80\x80\"}", "the answer is not valid UTF-8"},
        {"{\"a\": \"\xe2\x82\"}", "the answer is not valid UTF-8"},
        {"{\"\xff\": 1}", "the answer is not valid UTF-8"},
        // Deep nesting from a hostile server costs no stack.
        {std::string(200000, '['), "the answer is not valid JSON"},
        {std::string(200000, '[') + std::string(200000, ']'), "the answer is not a JSON object"},
        {R"({"a": )" + std::string(200000, '['), "the answer is not valid JSON"},
    };
    for (const auto& c : cases) {
        const auto answer = services::RemoteConfigAnswer::Read(c.body);
        // A body that was wrongly taken shows as "accepted". Only its first 80 bytes are printed,
        // as some of them run to hundreds of thousands.
        EXPECT_EQ(answer.refusal.value_or("accepted"), c.refusal) << c.body.substr(0, 80);
        EXPECT_TRUE(answer.values.empty()) << c.body.substr(0, 80);
    }
}

TEST(RemoteConfigAnswerTest, WellFormedUtf8IsAccepted)
{
    // One character each of two, three and four bytes, which must come back byte for byte.
    const auto answer = services::RemoteConfigAnswer::Read("{\"t\": \"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}");
    ASSERT_FALSE(answer.refusal);
    EXPECT_EQ(answer.values.at(0).StringValue(), "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}

}
