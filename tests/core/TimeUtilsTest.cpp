/*
 * Checks the conversion of moments into milliseconds, seconds, hours, ticks and local text. The
 * functions take a moment as argument or, without one, read the wall clock, which ScopedWallClock
 * replaces with a chosen time and UTC offset for as long as it lives. Counts since 1970 or 2018
 * stay in UTC, while FormatLocal and LocalTicks add the offset. The offset may be a fixed duration
 * or a function of the UTC time, which is how the daylight saving test moves it.
 */
#include "core/TimeUtils.h"

#include "support/ScopedWallClock.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono;
using ZentikCore::Extensions::TimeUtils;

namespace {

TEST(TimeUtilsTest, MillisCutsTheFractionOffTowardsZero)
{
    // The negative rows tell truncation from flooring: -1.5 ms must give -1, where flooring would
    // give -2. The last row is 365 days, or 31,536,000 s, plus 123 ms with the rest cut off.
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
    // Twelve hours are 43,200 s, and the extra 500 ms must survive as the .5.
    const auto noonOfNewYear2018 = sys_days{year{2018} / January / 1} + hours(12) + milliseconds(500);
    EXPECT_DOUBLE_EQ(TimeUtils::getCurrentSecondsTimeFrom2018(noonOfNewYear2018), 43'200.5);
    // 2018-01-01 is 17532 days after 1970-01-01.
    EXPECT_DOUBLE_EQ(TimeUtils::getCurrentSecondsTime(noonOfNewYear2018), 17'532 * 86'400.0 + 43'200.5);
    EXPECT_DOUBLE_EQ(TimeUtils::Hours(TimeUtils::Jan1St1970 + minutes(90)), 1.5);
}

TEST(TimeUtilsTest, ReadsTheCurrentTime)
{
    // No replacement clock is installed here, so the result must lie between two readings of the
    // system clock, both cut to whole milliseconds like the value under test.
    const std::int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t now = TimeUtils::Millis();
    const std::int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    // The hours are read a little later than the milliseconds; 0.01 h leaves 36 s for that gap.
    EXPECT_NEAR(TimeUtils::Hours(), static_cast<double>(now) / 3'600'000, 0.01);
}

}

namespace {

using engine::WallClock;

// 2026-03-29 01:00 UTC: central European clocks go from 02:00 (UTC+1) to 03:00 (UTC+2).
const WallClock::TimePoint springForward = sys_days{year{2026} / March / 29} + hours(1);
// The switch itself already belongs to summer time: 00:59:59 UTC reads 01:59:59, and 01:00:00 UTC
// reads 03:00:00.
seconds CentralEurope(WallClock::TimePoint utc) { return utc < springForward ? hours(1) : hours(2); }

TEST(TimeUtilsTest, StampsReadTheWallClock)
{
    // Thirty hours into 2018 is 06:00 on 2 January in UTC; the offset of nine hours makes the
    // local text 15:00, while the counts ignore it.
    const WallClock::TimePoint moment = TimeUtils::time2018 + hours(30) + milliseconds(250);
    const ScopedWallClock clock(moment, hours(9));
    EXPECT_EQ(TimeUtils::Millis(), TimeUtils::Millis(moment));
    EXPECT_DOUBLE_EQ(TimeUtils::Hours(), TimeUtils::Hours(moment));
    EXPECT_DOUBLE_EQ(TimeUtils::getCurrentSecondsTimeFrom2018(), 30 * 3600.0 + 0.25);
    EXPECT_EQ(TimeUtils::FormatLocal("yyyy-MM-dd HH:mm:ss.fff"), "2018-01-02 15:00:00.250");
}

TEST(TimeUtilsTest, LocalTextFollowsThePattern)
{
    // In the twelve-hour patterns both midnight and noon read 12, and only the AM or PM mark
    // separates them. With an offset of -5, 02:00 on 4 July becomes 21:00 on 3 July.
    const struct {
        WallClock::TimePoint utc;
        int offsetHours;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {sys_days{year{2026} / December / 24} + hours(15) + minutes(4) + seconds(5), 0, "hh:mm:ss tt", "03:04:05 PM"},
        {sys_days{year{2026} / December / 24}, 0, "hh:mm:ss tt", "12:00:00 AM"},
        {sys_days{year{2026} / December / 24} + hours(12), 0, "hh:mm:ss tt", "12:00:00 PM"},
        {sys_days{year{2026} / December / 24} + hours(23) + minutes(59), 0, "h:m tt", "11:59 PM"},
        // The offset moves the date too.
        {sys_days{year{2026} / December / 31} + hours(23) + minutes(30), 1, TimeUtils::defaultDateTimePattern,
            "1/1/2027 12:30:00 AM"},
        {sys_days{year{2026} / July / 4} + hours(2), -5, TimeUtils::defaultDateTimePattern, "7/3/2026 9:00:00 PM"},
        {sys_days{year{2026} / July / 4} + hours(2), -5, "MM/dd/yy HH:mm", "07/03/26 21:00"},
        // Letters that are no field here are copied.
        {sys_days{year{2026} / July / 4}, 0, "MMM ddd [zz] y", "MMM ddd [zz] y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const ScopedWallClock clock(c.utc, hours(c.offsetHours));
        EXPECT_EQ(TimeUtils::FormatLocal(c.pattern), c.expected);
    }
}

TEST(TimeUtilsTest, DaylightSavingChangesTheLocalTextAndTicks)
{
    // The time source can stay empty because each call below passes its own moment; only the
    // offset function is needed.
    const ScopedWallClock clock(WallClock::NowSource{}, CentralEurope);
    const auto before = springForward - seconds(1);
    EXPECT_EQ(TimeUtils::FormatLocal("HH:mm:ss", before), "01:59:59");
    EXPECT_EQ(TimeUtils::FormatLocal("HH:mm:ss", springForward), "03:00:00");
    // One real second later the local clock has moved an hour and a second.
    constexpr std::int64_t ticksPerSecond = 10'000'000;
    EXPECT_EQ(TimeUtils::LocalTicks(springForward) - TimeUtils::LocalTicks(before), 3601 * ticksPerSecond);
    // Hours since 1970 are UTC and do not jump.
    EXPECT_NEAR(TimeUtils::Hours(springForward) - TimeUtils::Hours(before), 1.0 / 3600, 1e-9);
}

TEST(TimeUtilsTest, LocalTicksCountFromTheYearOne)
{
    // 1970-01-01 00:00 is 621355968000000000 ticks after 0001-01-01 00:00.
    const ScopedWallClock utc(TimeUtils::Jan1St1970, seconds(0));
    EXPECT_EQ(TimeUtils::LocalTicks(), 621'355'968'000'000'000);
    // A tick is 100 ns, so 199 ns count as one whole tick.
    EXPECT_EQ(TimeUtils::LocalTicks(TimeUtils::Jan1St1970 + nanoseconds(199)), 621'355'968'000'000'001);
    // The second clock takes over while the first is still alive; they are destroyed in reverse
    // order.
    const ScopedWallClock plusTwo(TimeUtils::Jan1St1970, hours(2));
    EXPECT_EQ(TimeUtils::LocalTicks(), 621'355'968'000'000'000 + 2 * 3600 * 10'000'000LL);
}

}
