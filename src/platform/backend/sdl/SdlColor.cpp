/*
 * Clamps each channel to 0..1, then scales and rounds it: 0.5 becomes 128 and 1.7 becomes 255.
 */
#include "platform/backend/sdl/SdlColor.h"

#include <algorithm>
#include <cmath>

namespace engine {

SDL_Color ToSdlColor(Color color)
{
    const auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}
