#include "content/paint/TilePainter.h"

#include "content/paint/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace content {

using engine::Color;
using engine::Sprite;
using engine::Vector2;

namespace {

// Tile pictures leave room around the hexagon for its shadow.
constexpr int tileTextureWidth = 160;
constexpr int tileTextureHeight = 152;
const Vector2 tileCentre(tileTextureWidth / 2.0f, tileTextureHeight / 2.0f);

float RadiusPixels() { return tileRadius * tilePixelsPerUnit; }

std::shared_ptr<const Sprite> MakeSprite(const ArtCanvas& canvas, const std::string& name, float pixelsPerUnit,
    Vector2 pivot = {0.5f, 0.5f})
{
    return Sprite::FromTexture(canvas.ToTexture(name), pixelsPerUnit, pivot);
}

}

namespace {

// A tile's shapes at a size: the shadow and the sheen are the same whatever its colour.
struct TileParts {
    explicit TileParts(Vector2 centre, float radius)
        : unit(radius / 73), // the proportions below were tuned at 73 pixels
          apothem(radius * std::sqrt(3.0f) / 2), top(centre.y - apothem), bottom(centre.y + apothem),
          shadow(Hexagon(centre + Vector2(0, 4 * unit), radius, 10 * unit)), rim(Hexagon(centre, radius, 10 * unit)),
          face(Hexagon(centre - Vector2(0, 1.5f * unit), radius - 6 * unit, 7 * unit)),
          // A soft sheen on the upper half of the face, as if lit from above.
          sheen(Intersection(Grown(face, -3 * unit), Box({-farAway, -farAway}, {farAway, centre.y - 24 * unit}))),
          sheenBottom(centre.y - 22 * unit)
    {
    }

    void PaintShadow(ArtCanvas& canvas) const { canvas.Paint(shadow, Color(0.03f, 0.04f, 0.1f, 0.45f), 9 * unit); }
    void PaintBody(ArtCanvas& canvas, Color base) const
    {
        canvas.Paint(rim, Mix(base, Color::black(), 0.24f));
        canvas.Paint(face,
            VerticalGradient(Mix(base, Color::white(), 0.1f), top, Mix(base, Color::black(), 0.05f), bottom));
    }
    void PaintSheen(ArtCanvas& canvas) const
    {
        canvas.Paint(sheen, VerticalGradient(Color(1, 1, 1, 0.18f), top, Color(1, 1, 1, 0), sheenBottom), 3 * unit);
    }

    float unit, apothem, top, bottom;
    Shape shadow, rim, face, sheen;
    float sheenBottom;
};

}

void PaintTile(ArtCanvas& canvas, Vector2 centre, float radius, Color base)
{
    const TileParts parts(centre, radius);
    parts.PaintShadow(canvas);
    parts.PaintBody(canvas, base);
    parts.PaintSheen(canvas);
}

std::shared_ptr<const Sprite> PaintTileSprite(int value, const std::string& name)
{
    // The shadow and the sheen are painted apart and laid on the body, as the
    // pictures of every tile have always been made.
    const TileParts parts(tileCentre, RadiusPixels());
    ArtCanvas shadow(tileTextureWidth, tileTextureHeight);
    parts.PaintShadow(shadow);
    ArtCanvas sheen(tileTextureWidth, tileTextureHeight);
    parts.PaintSheen(sheen);
    ArtCanvas canvas(tileTextureWidth, tileTextureHeight);
    canvas.Lay(shadow);
    parts.PaintBody(canvas, TileColor(value));
    canvas.Lay(sheen);
    return MakeSprite(canvas, name, tilePixelsPerUnit);
}

std::shared_ptr<const Sprite> PaintEmptyCellSprite(const std::string& name)
{
    ArtCanvas canvas(tileTextureWidth, tileTextureHeight);
    const Shape cell = Hexagon(tileCentre, RadiusPixels() - 1, 10);
    canvas.Paint(cell, Color(1, 1, 1, 0.07f));
    canvas.Paint(Outline(Grown(cell, -1.5f), 3), Color(1, 1, 1, 0.2f));
    return MakeSprite(canvas, name, tilePixelsPerUnit);
}

std::shared_ptr<const Sprite> PaintBoardPlateSprite(const std::string& name, const HexLayout& layout)
{
    constexpr float pixelsPerUnit = 64;
    constexpr float cellRadius = 0.66f; // a little more than the cells' own 0.613 so they merge
    constexpr float margin = 0.2f;      // room for the plate's shadow
    const float apothem = cellRadius * std::sqrt(3.0f) / 2;
    const Vector2 span = layout.CentresSpan();
    const float left = cellRadius + margin;
    const float bottom = apothem + margin;
    const int width = static_cast<int>(std::ceil((span.x + 2 * left) * pixelsPerUnit));
    const int height = static_cast<int>(std::ceil((span.y + 2 * bottom) * pixelsPerUnit));

    // Cell centres in texture pixels (y down, so row 0 is at the bottom).
    std::vector<Vector2> centres;
    for (int column = 0; column < layout.columns; ++column)
        for (int row = 0; row < layout.rows; ++row) {
            const engine::Vector3 cell = layout.LocalPosition({row, column});
            centres.emplace_back((cell.x + left) * pixelsPerUnit,
                static_cast<float>(height) - (cell.y + bottom) * pixelsPerUnit);
        }
    // The plate is all the cells' hexagons as one shape.
    Shape plate;
    for (const Vector2& centre : centres)
        plate = Union(std::move(plate), Hexagon(centre, cellRadius * pixelsPerUnit, 6));

    ArtCanvas canvas(width, height);
    canvas.Paint(Moved(plate, {0, 4}), Color(0, 0, 0.05f, 0.5f), 10);
    canvas.Paint(plate, Mix(boardPlateColor, Color::white(), 0.1f));
    canvas.Paint(Grown(plate, -2),
        VerticalGradient(boardPlateColor, 0, Mix(boardPlateColor, Color::black(), 0.25f), static_cast<float>(height)));
    const Vector2 pivot(left * pixelsPerUnit / static_cast<float>(width),
        bottom * pixelsPerUnit / static_cast<float>(height));
    return Sprite::FromTexture(canvas.ToTexture(name), pixelsPerUnit, pivot);
}

}
