// Feeds arbitrary bytes to the reader of the desktop's notification schedule. A
// schedule it takes in writes out and reads back the same, and gives out an id
// that no entry has.

#include "FuzzCheck.h"
#include "platform/services/notifications/NotificationSchedule.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using services::NotificationSchedule;
using services::ScheduledNotification;

namespace {

bool Same(const ScheduledNotification& a, const ScheduledNotification& b)
{
    return a.id == b.id && a.title == b.title && a.body == b.body && a.group == b.group &&
        a.deliveryTime == b.deliveryTime && a.smallIcon == b.smallIcon && a.largeIcon == b.largeIcon &&
        a.badgeNumber == b.badgeNumber && a.reschedule == b.reschedule && a.shown == b.shown;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto read = NotificationSchedule::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read)
        return 0;
    NotificationSchedule& schedule = read.Value();

    const auto again = NotificationSchedule::Parse(schedule.ToJson());
    FuzzCheck(again.IsOk(), "a schedule written out is refused");
    FuzzCheck(again.Value().lastId == schedule.lastId && again.Value().entries.size() == schedule.entries.size(),
        "a schedule written out reads back otherwise");
    for (std::size_t i = 0; i < schedule.entries.size(); ++i)
        FuzzCheck(Same(again.Value().entries[i], schedule.entries[i]), "an entry written out reads back otherwise");

    const int id = schedule.NextId();
    FuzzCheck(id > 0 && !schedule.Find(id), "the next id is not a free positive one");
    return 0;
}
