/*
 * Checks the two JSON shapes an analytics event takes: the log line, which keeps each value's own
 * type, and the collector event, which holds strings and numbers. Collector events are made one by
 * one as text and then joined by BatchBody with the instance id. Most results are parsed back, so
 * the tests don't depend on key order or spacing.
 */
#include "platform/services/analytics/AnalyticsJson.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using services::AnalyticsEvent;
using services::AnalyticsJson;
using services::Parameter;

namespace {

// 2026-01-02T03:04:05.678Z
const auto sampleTime = std::chrono::sys_days(std::chrono::year(2026) / 1 / 2) + std::chrono::hours(3) +
    std::chrono::minutes(4) + std::chrono::seconds(5) + std::chrono::milliseconds(678);

// Has one parameter for each kind of value plus a NaN, which JSON cannot express. 1 << 40 does not
// fit in 32 bits, so a narrowed integer would show; 0.5 and 2.25 are exact in binary, so they can
// be compared with plain equality.
AnalyticsEvent EveryType()
{
    return {sampleTime, "every_type",
        {{"none", std::monostate{}}, {"yes", true}, {"small", std::int32_t{-7}}, {"big", std::int64_t{1} << 40},
            {"single", 0.5f}, {"double", 2.25}, {"text", std::string("a\"b\nc")},
            {"nan", std::numeric_limits<double>::quiet_NaN()}}};
}

}

TEST(AnalyticsJson, LineHoldsTimeNameAndEveryValueAsItsJsonType)
{
    const std::string line = AnalyticsJson::Line(EveryType());
    // The text parameter holds a newline. It must come out escaped, because a raw one would split
    // the record in a file read line by line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["time"], "2026-01-02T03:04:05.678Z");
    EXPECT_EQ(json["name"], "every_type");
    const auto& params = json["params"];
    EXPECT_TRUE(params["none"].is_null());
    EXPECT_EQ(params["yes"], true);
    EXPECT_EQ(params["small"], -7);
    EXPECT_EQ(params["big"], std::int64_t{1} << 40);
    EXPECT_EQ(params["single"], 0.5);
    EXPECT_EQ(params["double"], 2.25);
    EXPECT_EQ(params["text"], "a\"b\nc");
    EXPECT_TRUE(params["nan"].is_null());
}

TEST(AnalyticsJson, LineWithNoParametersHasAnEmptyObject)
{
    const auto json = nlohmann::json::parse(AnalyticsJson::Line({sampleTime, "home_click_play", {}}));
    EXPECT_TRUE(json["params"].is_object());
    EXPECT_TRUE(json["params"].empty());
}

TEST(AnalyticsJson, TextThatIsNotUtf8StillMakesValidJson)
{
    // 0xff can't occur in UTF-8, and 0xc3 opens a two-byte sequence that is cut off here. The
    // check is that the line parses, not what stands in for the bad bytes.
    const std::string line = AnalyticsJson::Line({sampleTime, "bad\xff", {{"p", std::string("\xc3")}}});
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST(AnalyticsJson, BatchBodyKeepsStringsAndNumbersOnly)
{
    const AnalyticsEvent events[] = {EveryType(), {sampleTime, "bare", {}}, {sampleTime, "no", {{"flag", false}}}};
    std::vector<std::string> collected;
    for (const AnalyticsEvent& event : events)
        collected.push_back(AnalyticsJson::CollectorEvent(event));
    const auto body = nlohmann::json::parse(AnalyticsJson::BatchBody("0123456789abcdef0123456789abcdef", collected));
    EXPECT_EQ(body["app_instance_id"], "0123456789abcdef0123456789abcdef");
    ASSERT_EQ(body["events"].size(), 3u);
    const auto& first = body["events"][0];
    EXPECT_EQ(first["name"], "every_type");
    EXPECT_EQ(first.size(), 3u) << "an event holds its name, params and time only";
    const nlohmann::json expected = {{"yes", 1}, {"small", -7}, {"big", std::int64_t{1} << 40}, {"single", 0.5},
        {"double", 2.25}, {"text", "a\"b\nc"}};
    EXPECT_EQ(first["params"], expected) << "the null and the NaN are left out, the bool is a number";
    EXPECT_EQ(body["events"][1]["params"], nlohmann::json::object());
    EXPECT_EQ(body["events"][2]["params"]["flag"], 0);
    for (const auto& event : body["events"])
        for (const auto& [key, value] : event["params"].items())
            EXPECT_TRUE(value.is_string() || value.is_number()) << key;
}

TEST(AnalyticsJson, EachCollectorEventCarriesTheMicrosecondItWasLogged)
{
    // The extra 9 microseconds show up a stamp cut to milliseconds: it would end in 678000 instead
    // of 678009.
    const auto time = sampleTime + std::chrono::microseconds(9);
    const auto event = nlohmann::json::parse(AnalyticsJson::CollectorEvent({time, "home_click_play", {}}));
    // 2026-01-02T03:04:05.678009Z
    EXPECT_EQ(event["timestamp_micros"], std::int64_t{1767323045678009});
    // The comparison above would also pass for a floating-point value, so the integer type is
    // checked separately.
    EXPECT_TRUE(event["timestamp_micros"].is_number_integer());
    const auto body = nlohmann::json::parse(AnalyticsJson::BatchBody("0123456789abcdef0123456789abcdef", {}));
    EXPECT_EQ(body["events"], nlohmann::json::array()) << "an empty batch is still a valid body";
}

TEST(AnalyticsJson, TimestampIsUtcWithMilliseconds)
{
    EXPECT_EQ(AnalyticsJson::Timestamp(std::chrono::system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(AnalyticsJson::Timestamp(sampleTime), "2026-01-02T03:04:05.678Z");
}
