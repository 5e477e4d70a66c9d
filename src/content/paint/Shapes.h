#pragma once

#include "platform/engine/math/Vector2.h"

#include <vector>

namespace content {

// A convex outline grown by a radius: a polygon with rounded corners, a capsule (two
// corners), a disc (one corner). Corners go clockwise on the screen (y down). A
// negative radius pulls a polygon's edges in, and leaves nothing of a point or line.
struct ShapePiece {
    std::vector<engine::Vector2> corners;
    float radius = 0;
};

// A shape of the art, in pixels (y down): the union of its pieces, less the union
// of its holes, cut to the inside of every clip. Each part is exact, so edges stay
// crisp at any size.
class Shape {
public:
    Shape() = default;
    explicit Shape(ShapePiece piece);

    const std::vector<ShapePiece>& pieces() const { return pieces_; }
    const std::vector<ShapePiece>& holes() const { return holes_; }
    const std::vector<std::vector<ShapePiece>>& clips() const { return clips_; }
    // Only pieces: no holes, no clips.
    bool plain() const { return holes_.empty() && clips_.empty(); }

    // The shape grown (or shrunk, for a negative amount) by that many pixels.
    Shape Grown(float amount) const;
    Shape Moved(engine::Vector2 offset) const;

    // Both shapes: plain ones only (the holes and clips of either are dropped).
    friend Shape Union(Shape a, const Shape& b);
    // What is inside both: one of them at most may have holes.
    friend Shape Intersection(Shape a, Shape b);
    // The band of that width centred on a plain shape's edge.
    friend Shape Outline(const Shape& shape, float width);

private:
    std::vector<ShapePiece> pieces_;
    std::vector<ShapePiece> holes_;
    std::vector<std::vector<ShapePiece>> clips_;
};

// A flat-topped hexagon (corners left and right) of circumradius `radius`, its
// corners rounded by `rounding` while keeping the same outline width.
Shape Hexagon(engine::Vector2 centre, float radius, float rounding = 0);
// A rectangle of half size `half` with corners of radius `rounding`.
Shape RoundedBox(engine::Vector2 centre, engine::Vector2 half, float rounding);
// The rectangle between two corners, sharp: with far-off edges, a half-plane or band.
Shape Box(engine::Vector2 topLeft, engine::Vector2 bottomRight);
Shape Circle(engine::Vector2 centre, float radius);
// A stroke of thickness 2 × radius from a to b, with round ends.
Shape Capsule(engine::Vector2 a, engine::Vector2 b, float radius);

Shape Union(Shape a, const Shape& b);
Shape Intersection(Shape a, Shape b);
Shape Outline(const Shape& shape, float width);
inline Shape Grown(const Shape& shape, float amount) { return shape.Grown(amount); }
inline Shape Moved(const Shape& shape, engine::Vector2 offset) { return shape.Moved(offset); }

// Pixels enough beyond any picture's edge to stand for "no edge on that side".
constexpr float farAway = 1.0e4f;

}
