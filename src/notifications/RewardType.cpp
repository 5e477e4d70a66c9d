/*
 * Turns a reward kind into its name through a table.
 */
#include "notifications/RewardType.h"

#include <array>

namespace {
// Indexed by the enum's number, so the order must match.
constexpr std::array<const char*, 4> names = {"None", "Live", "LiveInfinite", "Diamond"};
}

std::string RewardTypeName(RewardType type)
{
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < static_cast<std::int32_t>(names.size()) ? names[value] : std::to_string(value);
}
