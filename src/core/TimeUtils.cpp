#include "core/TimeUtils.h"

namespace ZentikCore::Extensions {

using std::chrono::duration;
using std::chrono::duration_cast;

const TimeUtils::Clock::time_point TimeUtils::Jan1St1970 = Clock::time_point{};
const TimeUtils::Clock::time_point TimeUtils::time2018 =
    std::chrono::sys_days{std::chrono::year{2018} / std::chrono::January / 1};

std::int64_t TimeUtils::Millis(Clock::time_point now)
{
    // duration_cast truncates towards zero, also before 1970.
    return duration_cast<std::chrono::milliseconds>(now - Jan1St1970).count();
}

double TimeUtils::Hours(Clock::time_point now)
{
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

}
