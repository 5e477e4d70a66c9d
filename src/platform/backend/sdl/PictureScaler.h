#pragma once

#include "platform/engine/render/Texture.h"

#include <cstddef>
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

// An area of an RGBA picture scaled to width × height pixels, mirrored or upside
// down if asked: each pixel averages the part of the picture it covers when
// shrinking (so thin lines and edges stay smooth instead of flickering) and blends
// its four nearest pixels when growing. Colours are weighted by their alpha, so
// clear pixels never darken the edges, and a pixel whose alpha rounds to nothing is
// clear black. Straight RGBA, rows top to bottom; empty for an empty size or an area
// outside the picture.
std::vector<std::uint8_t> ScalePicture(const Texture& picture, PictureArea area, int width, int height,
    bool mirrored = false, bool upsideDown = false);

// Whether ScalePicture makes a picture of this area and size: a size of at least a
// pixel, an area of at least a pixel inside the picture, and the picture's pixels
// filling its size.
bool ScalableArea(const Texture& picture, PictureArea area, int width, int height);

// ScalePicture written into `pixels`, rows `pitch` bytes apart (at least width × 4),
// such as a locked texture's; false, writing nothing, when the area is not scalable.
bool ScalePictureInto(const Texture& picture, PictureArea area, int width, int height, bool mirrored, bool upsideDown,
    std::uint8_t* pixels, std::size_t pitch);

}
