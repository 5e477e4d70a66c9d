#include "notifications/DataType.h"

#include <array>

namespace {
constexpr std::array<const char*, 6> names = {"HappyTime", "RemiderOne", "RemiderTwo", "RemiderThree", "LiveIsFull",
    "InfiniteLive"};
}

std::string DataTypeName(std::int32_t value)
{
    return value >= 0 && value < static_cast<std::int32_t>(names.size()) ? names[value] : std::to_string(value);
}
