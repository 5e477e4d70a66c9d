/*
 * Pins down the record that travels with a notification: how it is built from a moment, its exact
 * JSON text, and what is accepted when that text is read back. The first two tests share one
 * record, written by ToString() in one and read by Parse() in the other, so the two directions
 * cannot drift apart. The last test feeds in damaged records and checks that the error names the
 * field at fault.
 */
#include "notifications/NotiData.h"

#include "support/ScopedWallClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// 17:30 on Christmas Day on a clock one hour ahead of UTC.
const engine::WallClock::TimePoint christmasEvening = std::chrono::sys_days{std::chrono::year{2026} / 12 / 25} + 16h +
    30min;
// The text is compared whole, so the alphabetical order of the keys and the lack of spaces are
// part of the format. Here id 1 is RemiderOne and rewardType 2 is LiveInfinite.
const std::string oneDayRecord =
    R"({"expires":639339030000000000,"id":1,"rewardType":2,"rewardValue":15,"time":"12/25/2026 5:30:00 PM"})";

}

TEST(NotiDataTest, ARecordForAMomentCarriesItsLocalTextAndExpiryInTicks)
{
    // The clock stands a day before the moment, which shows that the expiry counts from the moment
    // and not from now.
    const ScopedWallClock clock(christmasEvening - 24h, 1h);
    // The last argument is the life of the record in hours: 17:30 on the 25th plus 24 hours gives
    // 17:30 on the 26th.
    const NotiData data(DataType::RemiderOne, christmasEvening, RewardType::LiveInfinite, 15, 24);
    EXPECT_EQ(data.time, "12/25/2026 5:30:00 PM");
    // 2026-12-26 17:30 local: a day after the moment.
    EXPECT_EQ(data.expires, 639339030000000000);
    // Ticks are 100 ns long and count from the start of year 1 in local time: 739,975 days of
    // 864,000,000,000 ticks plus 17.5 hours make the expiry above.
    EXPECT_EQ(data.ToString(), oneDayRecord);
}

TEST(NotiDataTest, TheStringFormReadsBackFieldByField)
{
    const auto read = NotiData::Parse(oneDayRecord);
    ASSERT_TRUE(read) << read.ErrorText();
    EXPECT_EQ(read.Value().expires, 639339030000000000);
    EXPECT_EQ(read.Value().id, DataType::RemiderOne);
    EXPECT_EQ(read.Value().rewardType, RewardType::LiveInfinite);
    EXPECT_EQ(read.Value().rewardValue, 15);
    EXPECT_EQ(read.Value().time, "12/25/2026 5:30:00 PM");
    EXPECT_EQ(read.Value().ToString(), oneDayRecord);

    // Other fields and white space are no fault; negative values where they fit are kept.
    const auto spaced = NotiData::Parse(
        R"( { "time" : "t", "rewardValue" : -3, "rewardType" : 3, "id" : 5, "expires" : -1, "extra" : [1] } )");
    // The keys stand in another order than ToString() writes them, and the unknown "extra" is
    // passed over. A negative reward value or expiry is kept, whereas a negative id is refused in
    // the next test.
    ASSERT_TRUE(spaced) << spaced.ErrorText();
    EXPECT_EQ(spaced.Value().id, DataType::InfiniteLive);
    EXPECT_EQ(spaced.Value().rewardType, RewardType::Diamond);
    EXPECT_EQ(spaced.Value().rewardValue, -3);
    EXPECT_EQ(spaced.Value().expires, -1);
}

TEST(NotiDataTest, RecordsFromOutsideAreCheckedFieldByField)
{
    // The values are pasted in as raw JSON text, so a case can put a string, a fraction or null
    // where a number belongs. A string value must therefore bring its own quotes, as when does.
    const auto record = [](const std::string& id, const std::string& rewardType, const std::string& rewardValue,
                            const std::string& expires, const std::string& time) {
        return R"({"expires":)" + expires + R"(,"id":)" + id + R"(,"rewardType":)" + rewardType + R"(,"rewardValue":)" +
            rewardValue + R"(,"time":)" + time + "}";
    };
    const std::string when = "\"12/25/2026 5:30:00 PM\"";
    // Each case spoils one thing. 2147483648 is one more than 32 bits hold and 9223372036854775808
    // one more than 64 bits hold, so both must be refused rather than wrapped; 2.0 is refused for
    // its form although its value is whole.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {record("6", "2", "15", "1", when), "the field \"id\" is 6, not a whole number from 0 to 5"},
        {record("-1", "2", "15", "1", when), "the field \"id\" is -1, not a whole number from 0 to 5"},
        {record("\"1\"", "2", "15", "1", when), "the field \"id\" is a string, not a whole number from 0 to 5"},
        {record("1", "4", "15", "1", when), "the field \"rewardType\" is 4, not a whole number from 0 to 3"},
        {record("1", "2.0", "15", "1", when), "the field \"rewardType\" is 2.0, not a whole number"},
        {record("1", "2", "2147483648", "1", when), "the field \"rewardValue\" is 2147483648, not a whole number"},
        {record("1", "2", "15", "1.5", when), "the field \"expires\" is 1.5, not a whole number"},
        {record("1", "2", "15", "9223372036854775808", when), "the field \"expires\" is 9223372036854775808"},
        {record("1", "2", "15", "true", when), "the field \"expires\" is a boolean"},
        {record("1", "2", "15", "1", "7"), "the field \"time\" is 7, not a string"},
        {record("1", "2", "15", "1", "null"), "the field \"time\" is null, not a string"},
        {R"({"expires":1,"id":1,"rewardType":2,"time":"t"})", "the field \"rewardValue\" is missing"},
        {"[1,2]", "the record is an array, not a JSON object"},
        {"{\"expires\":", "parse error"},
        {"not json", "parse error"},
    };
    for (const auto& c : cases) {
        const auto read = NotiData::Parse(c.text);
        ASSERT_FALSE(read) << c.text;
        // The expected text need only occur somewhere in the message, so a case may give just the
        // part that matters.
        EXPECT_NE(read.ErrorText().find(c.error), std::string::npos) << c.text << " -> " << read.ErrorText();
    }
}
