#pragma once

#include <cstdint>
#include <string>

// What a player gets for coming back through a plug-in reminder.
enum class RewardType : std::int32_t { None = 0, Live = 1, LiveInfinite = 2, Diamond = 3 };

// "LiveInfinite" for 2; a number outside the kinds is written as its digits.
std::string RewardTypeName(RewardType type);
