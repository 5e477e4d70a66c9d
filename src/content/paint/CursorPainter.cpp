/*
 * Paints two hexagon rings, one for the keyboard's cell and one for the selected tile. Both work
 * alike: a wide dark band goes down first and a narrower bright one on top, so the dark shows as a
 * rim on both sides. The radii follow the tile's size, but the canvas sizes are fixed pixels and
 * must be changed with them if the rings grow.
 */
#include "content/paint/CursorPainter.h"

#include "content/art/ArtScale.h"
#include "content/paint/ArtCanvas.h"
#include "content/paint/Shapes.h"

#include <string>

namespace content {

using engine::Color;
using engine::Vector2;

std::shared_ptr<const engine::Sprite> PaintCellCursorSprite(const std::string& name)
{
    // The ring's middle sits just outside a tile's edge, in the gap between cells.
    const float radius = (tileRadius + 0.03f) * tilePixelsPerUnit;
    constexpr float ringWidth = 9;
    constexpr float rimWidth = 3;
    constexpr int width = 180;
    constexpr int height = 164;
    const Vector2 centre(width / 2.0f, height / 2.0f);
    const Shape ring = Hexagon(centre, radius, 10);
    ArtCanvas canvas(width, height);
    // The band is 9 + 2 × 3 = 15 pixels wide; the 9-pixel one over it leaves 3 on each side.
    canvas.Paint(Outline(ring, ringWidth + 2 * rimWidth), Color(0.02f, 0.03f, 0.08f, 0.85f), 1.5f);
    canvas.Paint(Outline(ring, ringWidth), Color::FromRgb(0xFFE45C));
    return engine::Sprite::FromTexture(canvas.ToTexture(name), tilePixelsPerUnit);
}

std::shared_ptr<const engine::Sprite> PaintSelectionRingSprite(const std::string& name)
{
    // Around a tile lifted to selectionLift of its size, clear of its rim.
    const float radius = (tileRadius * selectionLift + 0.08f) * tilePixelsPerUnit;
    constexpr float ringWidth = 8;
    constexpr float rimWidth = 3;
    constexpr int width = 212;
    constexpr int height = 196;
    const Vector2 centre(width / 2.0f, height / 2.0f);
    const Shape ring = Hexagon(centre, radius, 10);
    ArtCanvas canvas(width, height);
    // Here the bands are 14 and 8 pixels wide.
    canvas.Paint(Outline(ring, ringWidth + 2 * rimWidth), Color(0.02f, 0.03f, 0.08f, 0.9f), 1.5f);
    canvas.Paint(Outline(ring, ringWidth), Color::white());
    return engine::Sprite::FromTexture(canvas.ToTexture(name), tilePixelsPerUnit);
}

}
