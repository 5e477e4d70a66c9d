#pragma once

#include <cstdint>

namespace services {

// Where the first network puts a banner on the screen; the numbers are its own.
enum class AdPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

}
