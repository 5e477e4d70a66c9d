#pragma once

#include "platform/engine/math/Color.h"

#include <string>

namespace ZentikCore::Extensions {

// Text helpers for the UI's rich-text labels.
class StringExtensions {
public:
    // The text wrapped in a colour mark-up: "<color=#RRGGBBAA>" + input + "</color>",
    // each channel as two upper-case hexadecimal digits.
    static std::string ToColor(const std::string& input, const engine::Color& color);
};

}
