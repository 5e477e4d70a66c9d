#pragma once

#include "platform/engine/render/DrawList.h"

namespace engine {

class ScreenMapping;
class Transform;

// A rectangle of a transform's local space, in local units.
struct LocalRect {
    float left = 0;
    float bottom = 0;
    float width = 0;
    float height = 0;
};

// A sprite laid over a local rectangle as a grid of textured quads: one cell for a
// plain picture, three by three for a sliced one. Edges run left to right and bottom
// to top; us and vs give the texture pixel at each edge (v counted from the top), so
// a flip is a reversal of the texture edges.
struct QuadGrid {
    static constexpr int maxEdges = 4;
    float xs[maxEdges] = {};
    float us[maxEdges] = {};
    float ys[maxEdges] = {};
    float vs[maxEdges] = {};
    int columns = 1;
    int rows = 1;

    // The whole picture stretched over the rectangle (no sprite: a plain quad).
    static QuadGrid Simple(const LocalRect& rect, const Sprite* sprite, bool flipX, bool flipY);
    // Nine cells whose borders keep the sprite's border sizes (unitsPerPixel local
    // units per sprite pixel), squeezed when the rectangle is smaller than the
    // borders; a sprite without borders gives one cell.
    static QuadGrid Sliced(const LocalRect& rect, const Sprite& sprite, float unitsPerPixel, bool flipX, bool flipY);

    // Appends one quad per cell, copying style (colour, source, sprite, layer flags).
    void Append(DrawList& frame, const DrawCommand& style, const Transform& transform, const ScreenMapping& mapping) const;
};

}
