#include "core/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono;
using ZentikCore::Extensions::TimeUtils;

namespace {

TEST(TimeUtilsTest, MillisCutsTheFractionOffTowardsZero)
{
    const struct {
        nanoseconds sinceEpoch;
        std::int64_t expected;
    } cases[] = {
        {nanoseconds(0), 0},
        {nanoseconds(1'999'999), 1},
        {nanoseconds(999'999), 0},
        {nanoseconds(-999'999), 0},
        {nanoseconds(-1'500'000), -1},
        {hours(24 * 365) + nanoseconds(123'999'999), 31'536'000'123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinceEpoch.count());
        EXPECT_EQ(TimeUtils::Millis(TimeUtils::Jan1St1970 + c.sinceEpoch), c.expected);
    }
}

TEST(TimeUtilsTest, HoursAndSecondsKeepTheirFraction)
{
    const auto noonOfNewYear2018 = sys_days{year{2018} / January / 1} + hours(12) + milliseconds(500);
    EXPECT_DOUBLE_EQ(TimeUtils::getCurrentSecondsTimeFrom2018(noonOfNewYear2018), 43'200.5);
    // 2018-01-01 is 17532 days after 1970-01-01.
    EXPECT_DOUBLE_EQ(TimeUtils::getCurrentSecondsTime(noonOfNewYear2018), 17'532 * 86'400.0 + 43'200.5);
    EXPECT_DOUBLE_EQ(TimeUtils::Hours(TimeUtils::Jan1St1970 + minutes(90)), 1.5);
}

TEST(TimeUtilsTest, ReadsTheCurrentTime)
{
    const std::int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t now = TimeUtils::Millis();
    const std::int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_NEAR(TimeUtils::Hours(), static_cast<double>(now) / 3'600'000, 0.01);
}

}
