#pragma once

#include "platform/io/Result.h"
#include "platform/services/notifications/ScheduledNotification.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// The desktop's notifications as kept in "notifications.json": one JSON object with
// "lastId" (the last id given out) and "notifications", an array of objects with
// "id", "title", "body", "group", "deliveryTimeMs" (milliseconds since 1970 UTC),
// "smallIcon", "largeIcon", optionally "badgeNumber", "reschedule" and "shown".
class NotificationSchedule {
public:
    // Larger files are not read: the schedule holds a handful of entries.
    static constexpr std::size_t maxFileBytes = 256 * 1024;

    // The schedule in that text, or what is wrong with it.
    static io::Result<NotificationSchedule> Parse(std::string_view text);
    std::string ToJson() const;

    // A positive id that no entry has, preferring one never given out before.
    int NextId();
    ScheduledNotification* Find(int id);
    // Whether an entry with that id was there.
    bool Remove(int id);

    std::vector<ScheduledNotification> entries;
    int lastId = 0;
};

}
