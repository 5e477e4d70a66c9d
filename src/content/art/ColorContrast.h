#pragma once

#include "platform/engine/math/Color.h"

namespace content {

// Relative luminance of an sRGB colour (0 black to 1 white), as the WCAG contrast
// rules define it.
float RelativeLuminance(engine::Color color);
// Contrast ratio of two colours, from 1 (none) to 21 (black on white).
float ContrastRatio(engine::Color a, engine::Color b);

}
