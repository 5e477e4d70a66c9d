/*
 * Undoes the sRGB curve of each channel, weighs the results into a luminance, and compares two
 * luminances as a ratio.
 */
#include "content/art/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

float Linear(float channel) { return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f); }

}

float RelativeLuminance(engine::Color color)
{
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(engine::Color a, engine::Color b)
{
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // Putting the lighter colour on top makes the argument order irrelevant; black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}
