#pragma once

#include <compare>
#include <cstdint>

namespace serialization {

enum class DateTimeKind : std::uint8_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

// A .NET DateTime as the binary formatter stores it: 100 ns ticks since
// 0001-01-01 00:00 and the kind. Local times keep their wall-clock ticks.
struct DateTime {
    // Ticks of 9999-12-31 23:59:59.9999999, the last valid instant.
    static constexpr std::int64_t kMaxTicks = 3155378975999999999;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace serialization
