/*
 * Builds shapes out of convex outlines with a radius and combines them by rearranging lists of
 * pieces, holes and clips, without computing any new geometry. Operations return a new shape and
 * leave the caller's own untouched. What a combined shape looks like is settled only by whoever
 * reads those lists.
 */
#include "content/paint/Shapes.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace content {

using engine::Vector2;

namespace {

// Only the radius changes, so corners stay put and repeated growing adds up exactly.
void Grow(std::vector<ShapePiece>& pieces, float amount)
{
    for (ShapePiece& piece : pieces)
        piece.radius += amount;
}

void Move(std::vector<ShapePiece>& pieces, Vector2 offset)
{
    for (ShapePiece& piece : pieces)
        for (Vector2& corner : piece.corners)
            corner += offset;
}

}

Shape::Shape(ShapePiece piece) { pieces_.push_back(std::move(piece)); }

Shape Shape::Grown(float amount) const
{
    Shape grown = *this;
    Grow(grown.pieces_, amount);
    // A hole must shrink as the solid around it grows.
    Grow(grown.holes_, -amount);
    for (auto& clip : grown.clips_)
        Grow(clip, amount);
    return grown;
}

Shape Shape::Moved(Vector2 offset) const
{
    Shape moved = *this;
    Move(moved.pieces_, offset);
    Move(moved.holes_, offset);
    for (auto& clip : moved.clips_)
        Move(clip, offset);
    return moved;
}

Shape Union(Shape a, const Shape& b)
{
    a.holes_.clear();
    a.clips_.clear();
    a.pieces_.insert(a.pieces_.end(), b.pieces_.begin(), b.pieces_.end());
    return a;
}

Shape Intersection(Shape a, Shape b)
{
    // Only the holes of `a` survive, so the shape that has some is moved there.
    if (a.holes_.empty() && !b.holes_.empty())
        std::swap(a, b);
    // The pieces of `b` stay together as one clip: being inside any one of them is enough.
    a.clips_.push_back(std::move(b.pieces_));
    for (auto& clip : b.clips_)
        a.clips_.push_back(std::move(clip));
    return a;
}

Shape Outline(const Shape& shape, float width)
{
    Shape band;
    band.pieces_ = shape.pieces_;
    // A disc of radius 20 with width 6 becomes a disc of 23 with a hole of 17.
    Grow(band.pieces_, width / 2);
    band.holes_ = shape.pieces_;
    Grow(band.holes_, -width / 2);
    return band;
}

Shape Hexagon(Vector2 centre, float radius, float rounding)
{
    // The sharp hexagon inside, grown back out by the rounding: corner to corner it
    // stays 2 × radius wide.
    ShapePiece piece;
    const float inner = radius - rounding;
    // Rising angles run clockwise with y down, the order a piece's corners need.
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 3;
        piece.corners.push_back(centre + Vector2(std::cos(angle), std::sin(angle)) * inner);
    }
    piece.radius = rounding;
    return Shape(std::move(piece));
}

Shape RoundedBox(Vector2 centre, Vector2 half, float rounding)
{
    // The rounding must not exceed either half size, or the inner corners swap sides.
    const Vector2 inner(half.x - rounding, half.y - rounding);
    ShapePiece piece{{centre + Vector2(-inner.x, -inner.y), centre + Vector2(inner.x, -inner.y),
                         centre + Vector2(inner.x, inner.y), centre + Vector2(-inner.x, inner.y)},
        rounding};
    return Shape(std::move(piece));
}

Shape Box(Vector2 topLeft, Vector2 bottomRight)
{
    return Shape(ShapePiece{{topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}}, 0});
}

Shape Circle(Vector2 centre, float radius) { return Shape(ShapePiece{{centre}, radius}); }

Shape Capsule(Vector2 a, Vector2 b, float radius) { return Shape(ShapePiece{{a, b}, radius}); }

}
