/*
 * Turns a clock instant into the time elapsed since a fixed date, or into local text. The
 * elapsed-time functions subtract a constant start and convert the difference, so an instant
 * before that start gives a negative result. FormatLocal splits the local time into a LocalFields
 * once, then walks the pattern in runs of equal characters, taking each run's text from Field,
 * which leaves the digits to Padded.
 */
#include "core/TimeUtils.h"

namespace ZentikCore::Extensions {

using std::chrono::duration;
using std::chrono::duration_cast;

const TimeUtils::Clock::time_point TimeUtils::Jan1St1970 = Clock::time_point{};
const TimeUtils::Clock::time_point TimeUtils::time2018 = std::chrono::sys_days{
    std::chrono::year{2018} / std::chrono::January / 1};

std::int64_t TimeUtils::Millis(Clock::time_point now)
{
    // duration_cast truncates towards zero, also before 1970.
    return duration_cast<std::chrono::milliseconds>(now - Jan1St1970).count();
}

double TimeUtils::Hours(Clock::time_point now)
{
    // A double count keeps the fraction: 90 minutes after Jan1St1970 gives 1.5.
    return duration_cast<duration<double, std::ratio<3600>>>(now - Jan1St1970).count();
}

double TimeUtils::getCurrentSecondsTime(Clock::time_point now)
{
    return duration_cast<duration<double>>(now - Jan1St1970).count();
}

double TimeUtils::getCurrentSecondsTimeFrom2018(Clock::time_point now)
{
    return duration_cast<duration<double>>(now - time2018).count();
}

std::int64_t TimeUtils::LocalTicks(Clock::time_point now)
{
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // In ticks before subtracting: nanoseconds since the year one would not fit 64 bits.
    const auto local = std::chrono::floor<Ticks>(engine::WallClock::ToLocal(now).time_since_epoch());
    // Local days count from 1970-01-01, so dayOne is negative and subtracting it below adds the
    // days since year one.
    const auto dayOne = std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1};
    return (local - Ticks(dayOne.time_since_epoch())).count();
}

namespace {

// Fills with zeros on the left up to width but never cuts: 7 at width 2 gives "07", 12 at width 1
// gives "12".
std::string Padded(long long value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// The fields of a local time that a pattern can show.
struct LocalFields {
    int year;
    unsigned month, day;
    long long hour, minute, second, millisecond;
};

// The text of one run of a pattern letter; empty when the run is no field.
std::string Field(char letter, std::size_t run, const LocalFields& at)
{
    const int width = static_cast<int>(run);
    const bool shortOrLong = run <= 2;
    switch (letter) {
    case 'y':
        if (run == 2)
            return Padded(at.year % 100, 2);
        return run == 4 ? Padded(at.year, 4) : std::string();
    case 'M': return shortOrLong ? Padded(at.month, width) : std::string();
    case 'd': return shortOrLong ? Padded(at.day, width) : std::string();
    case 'H': return shortOrLong ? Padded(at.hour, width) : std::string();
    // Hours 0 and 12 both leave remainder 0 and show as 12; hour 15 shows as 3.
    case 'h': return shortOrLong ? Padded(at.hour % 12 == 0 ? 12 : at.hour % 12, width) : std::string();
    case 'm': return shortOrLong ? Padded(at.minute, width) : std::string();
    case 's': return shortOrLong ? Padded(at.second, width) : std::string();
    case 'f': return run == 3 ? Padded(at.millisecond, 3) : std::string();
    case 't': return run == 2 ? std::string(at.hour < 12 ? "AM" : "PM") : std::string();
    default: return {};
    }
}

}

std::string TimeUtils::FormatLocal(const std::string& pattern, Clock::time_point now)
{
    using namespace std::chrono;
    const auto local = engine::WallClock::ToLocal(now);
    // floor rounds down before 1970 too, so day is the midnight at or before local and the time of
    // day below is never negative.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<milliseconds>(local - day)};
    const LocalFields fields{static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
        static_cast<unsigned>(date.day()), clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
        clock.subseconds().count()};

    std::string text;
    for (std::size_t i = 0; i < pattern.size();) {
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == pattern[i])
            ++run;
        const std::string field = Field(pattern[i], run, fields);
        // A run that is no field is copied whole: "MMM" stays "MMM", and ":" stays ":".
        text += field.empty() ? pattern.substr(i, run) : field;
        i += run;
    }
    return text;
}

}
