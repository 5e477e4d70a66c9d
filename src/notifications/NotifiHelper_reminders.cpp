// The ready-made reminders: their moments, delays, records and texts.
#include "notifications/NotifiHelper.h"

#include "core/TimeUtils.h"
#include "notifications/LocalDay.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/time/WallClock.h"

#include <cstdlib>
#include <limits>

namespace {

using std::chrono::milliseconds;
constexpr std::int64_t msPerDay = 86'400'000;
constexpr std::int64_t maxDelayMs = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t minDelayMs = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t maxAmountMs = 100 * 366 * msPerDay;

bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

std::int64_t Millis(std::chrono::system_clock::time_point moment)
{
    return std::chrono::duration_cast<milliseconds>(moment.time_since_epoch()).count();
}

// The plug-in takes the delay as a 32-bit count of milliseconds: one beyond it would
// wrap into another moment, so it is refused with an error instead.
bool DelayFits(DataType kind, std::int64_t delayMs)
{
    if (delayMs >= minDelayMs && delayMs <= maxDelayMs)
        return true;
    engine::Debug::LogError(std::string(NotifiHelper::TAG) + "SetNotification: the delay of " + std::to_string(delayMs) +
        " ms for " + DataTypeName(kind) + " is beyond the plug-in's 32-bit milliseconds; nothing is scheduled");
    return false;
}

}

void NotifiHelper::SetDayReminder(DataType kind, int days, int hours, int minutes, int seconds, const std::string& title,
    const std::string& message)
{
    if (!OnAndroid())
        return;
    const std::int64_t sumMs = days * msPerDay + hours * std::int64_t{3'600'000} + minutes * std::int64_t{60'000} +
        seconds * std::int64_t{1000};
    // Amounts of more than a century are refused before any date is worked out from
    // them, since the clock's arithmetic would overflow.
    if (std::llabs(sumMs) > maxAmountMs) {
        DelayFits(kind, sumMs);
        return;
    }
    const TimePoint now = engine::WallClock::Now();
    const TimePoint moment = LocalDay::ToUtc(LocalDay::StartOfDay(now) + milliseconds(sumMs));
    // Counted from now when the moment lies ahead, so that the reminder comes at its
    // moment, not a part of a day later near the end of its record's life.
    const std::int64_t delayMs = moment > now ? Millis(moment) - Millis(now) : sumMs;
    if (!DelayFits(kind, delayMs))
        return;
    SetNotification(NotiData(kind, moment, RewardType::LiveInfinite, 15, 24), static_cast<int>(delayMs), title, message);
}

void NotifiHelper::SetOneDayReminder(int days, int hours, int minutes, int seconds)
{
    SetDayReminder(DataType::RemiderOne, days, hours, minutes, seconds, "\U0001F60E HEY... did you miss something?",
        "Take this booster and explore...");
}

void NotifiHelper::SetTwoDayReminder(int days, int hours, int minutes, int seconds)
{
    SetDayReminder(DataType::RemiderTwo, days, hours, minutes, seconds, "Someone send you a \U0001F381 with love!",
        "Check it right now!");
}

void NotifiHelper::SetThreeDayReminder(int days, int hours, int minutes, int seconds)
{
    SetDayReminder(DataType::RemiderThree, days, hours, minutes, seconds,
        "\U0001F381 You've got 15 minutes UNLIMITED live!", "Get it right now and let's play!");
}

void NotifiHelper::SetDailyReminder()
{
    SetOneDayReminder(1, 17, 30, 0);
    SetTwoDayReminder(2, 17, 30, 0);
    SetThreeDayReminder(3, 17, 30, 0);
}

void NotifiHelper::SetTest()
{
    SetOneDayReminder(0, 0, 1, 0);
    SetTwoDayReminder(0, 0, 2, 0);
    SetThreeDayReminder(0, 0, 3, 0);
}

void NotifiHelper::SetLivesIsFull(int livesMaxInSeconds)
{
    if (!OnAndroid() || livesMaxInSeconds < 300)
        return;
    const std::int64_t delayMs = livesMaxInSeconds * std::int64_t{1000};
    if (!DelayFits(DataType::LiveIsFull, delayMs))
        return;
    const TimePoint moment = engine::WallClock::Now() + milliseconds(delayMs);
    SetNotification(NotiData(DataType::LiveIsFull, moment, RewardType::LiveInfinite, 0, 24), static_cast<int>(delayMs),
        "\U0001F446 keep TAPPING!", "FULL lives! Let't music!!!");
}

void NotifiHelper::SetHappyTime(TimePoint time, RewardType rewardType, int rewardValue, const std::string& title,
    const std::string& message)
{
    if (!OnAndroid())
        return;
    const TimePoint now = engine::WallClock::Now();
    // Negative when the moment has passed.
    const std::int64_t delayMs = Millis(time) - Millis(now);
    if (!DelayFits(DataType::HappyTime, delayMs))
        return;
    const TimePoint moment = now + milliseconds(delayMs);
    SetNotification(NotiData(DataType::HappyTime, moment, rewardType, rewardValue, 24), static_cast<int>(delayMs), title,
        message);
    engine::Debug::Log("SetHappyTime: " +
        ZentikCore::Extensions::TimeUtils::FormatLocal(ZentikCore::Extensions::TimeUtils::defaultDateTimePattern, time) +
        " " + RewardTypeName(rewardType));
}
