#pragma once

#include <cstdint>

// Where the banner sits; the numbers are the first ad network's own position values
// and are passed to it unchanged. Reached as AdsMediation::PositionBanner.
enum class PositionBanner : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
