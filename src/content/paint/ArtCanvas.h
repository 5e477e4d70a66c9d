#pragma once

#include "content/paint/Shapes.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <string>

// The vector painter's own types, declared here so that only the art's sources see it.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace content {

// What a shape is filled with: one colour, or a vertical gradient between two.
struct Fill {
    Fill(engine::Color color) : top(color), bottom(color) {}
    Fill(engine::Color topColor, float topY, engine::Color bottomColor, float bottomY)
        : top(topColor), bottom(bottomColor), topY(topY), bottomY(bottomY), gradient(true)
    {
    }

    engine::Color top;
    engine::Color bottom;
    float topY = 0;
    float bottomY = 0;
    bool gradient = false;
};

// A picture painted in code with anti-aliased vector shapes laid over each other.
// Coordinates are pixels from the top-left corner, y down.
class ArtCanvas {
public:
    // Throws std::runtime_error when the picture cannot be made (no memory).
    ArtCanvas(int width, int height);
    // Paints on the caller's surface instead: a vector one, for a picture that scales
    // (soft edges still go in as pictures of width x height pixels). Such a canvas
    // has no pixels of its own, so ToTexture throws std::logic_error.
    ArtCanvas(cairo_surface_t* target, int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays the fill over what is painted, inside the shape. The edge blends over
    // `softness` pixels: up to 2 gives a crisp anti-aliased edge, more a soft shadow.
    void Paint(const Shape& shape, const Fill& fill, float softness = 1);

    // Lays another picture over this one, their top-left corners together: the same
    // as painting it here, so parts that many pictures share are painted once.
    void Lay(const ArtCanvas& picture);

    // For glyphs drawn with paths and strokes of their own: the painter, its state
    // saved and restored around each use by the caller.
    cairo_t* context() { return context_.get(); }

    // The picture with straight alpha. Fully transparent pixels take the colour of
    // the painted pixels next to them, so filtering never pulls in dark fringes.
    std::shared_ptr<engine::Texture> ToTexture(const std::string& name) const;

private:
    struct SurfaceCloser {
        void operator()(cairo_surface_t* surface) const;
    };
    struct ContextCloser {
        void operator()(cairo_t* context) const;
    };

    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface_; // premultiplied ARGB
    std::unique_ptr<cairo_t, ContextCloser> context_;
};

// A fill that runs from one colour at y = top to another at y = bottom.
inline Fill VerticalGradient(engine::Color topColor, float top, engine::Color bottomColor, float bottom)
{
    return {topColor, top, bottomColor, bottom};
}

// The colour a share of the way towards another colour (alpha included).
engine::Color Mix(engine::Color from, engine::Color to, float share);

}
