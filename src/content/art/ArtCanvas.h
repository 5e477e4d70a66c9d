#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Vector2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace content {

// Signed distance in pixels from a point to a shape's edge: negative inside.
using Shape = std::function<float(engine::Vector2)>;
// The colour a shape is filled with at a point.
using Fill = std::function<engine::Color(engine::Vector2)>;

// A picture painted in code: shapes are laid over each other with anti-aliased
// edges. Coordinates are pixels from the top-left corner, y down; a pixel's colour
// is sampled at its centre.
class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays the fill over what is painted, inside the shape. The edge blends over
    // `softness` pixels: 1 gives a crisp anti-aliased edge, more a soft shadow.
    void Paint(const Shape& shape, const Fill& fill, float softness = 1);
    void Paint(const Shape& shape, engine::Color color, float softness = 1);

    // The picture with straight alpha. Fully transparent pixels take the colour of
    // the painted pixels next to them, so filtering never pulls in dark fringes.
    std::shared_ptr<engine::Texture> ToTexture(const std::string& name) const;

private:
    int width_;
    int height_;
    std::vector<engine::Color> pixels_; // premultiplied by alpha
};

// A fill that runs from one colour at y = top to another at y = bottom.
Fill VerticalGradient(engine::Color topColor, float top, engine::Color bottomColor, float bottom);

// The colour a share of the way towards another colour (alpha included).
engine::Color Mix(engine::Color from, engine::Color to, float share);

}
