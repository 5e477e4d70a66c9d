#pragma once

#include <cstdint>
#include <string>

// The kind of a plug-in reminder. Its value is also the notification's id, and its
// name the key under which the plug-in keeps the notification's data.
enum class DataType : std::int32_t {
    HappyTime = 0,
    RemiderOne = 1,
    RemiderTwo = 2,
    RemiderThree = 3,
    LiveIsFull = 4,
    InfiniteLive = 5
};

inline constexpr DataType allDataTypes[] = {DataType::HappyTime, DataType::RemiderOne, DataType::RemiderTwo,
    DataType::RemiderThree, DataType::LiveIsFull, DataType::InfiniteLive};

// "RemiderOne" for 1; a number outside the kinds is written as its digits.
std::string DataTypeName(std::int32_t value);
inline std::string DataTypeName(DataType type) { return DataTypeName(static_cast<std::int32_t>(type)); }
