#pragma once

#include "content/art/ArtCanvas.h"

namespace content {

// Distance functions of the shapes the art is built from (pixels, y down).

// A flat-topped hexagon (corners left and right) of circumradius `radius`, its
// corners rounded by `rounding` while keeping the same outline width.
Shape Hexagon(engine::Vector2 centre, float radius, float rounding = 0);
float HexagonDistance(engine::Vector2 at, engine::Vector2 centre, float radius, float rounding = 0);
// A rectangle of half size `half` with corners of radius `rounding`.
Shape RoundedBox(engine::Vector2 centre, engine::Vector2 half, float rounding);
Shape Circle(engine::Vector2 centre, float radius);
// A stroke of thickness 2 × radius from a to b, with round ends.
Shape Capsule(engine::Vector2 a, engine::Vector2 b, float radius);

// Combinations of shapes.
Shape Union(Shape a, Shape b);
Shape Intersection(Shape a, Shape b);
// The band of that width centred on the shape's edge.
Shape Outline(Shape shape, float width);
// The shape grown (or shrunk, for a negative amount) by that many pixels.
Shape Grown(Shape shape, float amount);
Shape Moved(Shape shape, engine::Vector2 offset);

}
