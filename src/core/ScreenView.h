#pragma once

#include <string>

// Screen names reported to analytics.
struct ScreenView {
    inline static const std::string home = "Home";
    inline static const std::string play = "Play";
};
