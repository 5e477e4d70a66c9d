#pragma once

#include "notifications/DataType.h"
#include "notifications/RewardType.h"
#include "platform/io/Result.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// The small record that travels with a plug-in reminder and comes back from the
// plug-in unchanged, so that a player arriving through it can be given its reward.
struct NotiData {
    using TimePoint = std::chrono::system_clock::time_point;

    // Ticks (100 ns since 0001-01-01 00:00 local time) after which the record is stale.
    std::int64_t expires = 0;
    DataType id = DataType::HappyTime;
    RewardType rewardType = RewardType::None;
    std::int32_t rewardValue = 0;
    // The moment the notification is meant for, as the local date and time in full.
    std::string time;

    NotiData() = default;
    // For that moment; stale expiresInHours hours after it.
    NotiData(DataType id, TimePoint time, RewardType rewardType, std::int32_t value, int expiresInHours);

    // Compact JSON, the five fields in order: {"expires":...,"id":1,"rewardType":2,"rewardValue":15,"time":"..."}.
    std::string ToString() const;
    // The record in that text; outside input, so every field must be there with its
    // type, and the kinds within their enumerations.
    static io::Result<NotiData> Parse(std::string_view text);
};
