#pragma once

#include "platform/engine/Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

// The area of a picture to scale: pixels [x, x + width) × [y, y + height).
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureArea&) const = default;
};

// An area of an RGBA picture scaled to width × height pixels, mirrored if asked:
// each pixel averages the part of the picture it covers when shrinking (so thin
// lines and edges stay smooth instead of flickering) and blends its four nearest
// pixels when growing. Colours are weighted by their alpha, so clear pixels never
// darken the edges. Straight RGBA, rows top to bottom; empty for an empty size or
// an area outside the picture.
std::vector<std::uint8_t> ScalePicture(const Texture& picture, PictureArea area, int width, int height,
    bool mirrored = false, bool upsideDown = false);

}
