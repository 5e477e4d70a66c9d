#include "core/StringExtensions.h"

#include "platform/engine/math/Mathf.h"

#include <cmath>
#include <cstdio>

namespace ZentikCore::Extensions {

namespace {

// A channel from 0 to 1 as a byte, rounded to the nearest step as the UI does.
unsigned ToByte(float channel) { return static_cast<unsigned>(std::lround(engine::Mathf::Clamp01(channel) * 255.0f)); }

}

std::string StringExtensions::ToColor(const std::string& input, const engine::Color& color)
{
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    return "<color=#" + std::string(hex) + ">" + input + "</color>";
}

}
