/*
 * Each picture is built by painting shapes onto an ArtCanvas from back to front, usually a soft
 * shadow, then a darker edge, then the lighter face, so a later call covers what lies under it and
 * the order of the calls decides the look. Positions are in texture pixels with y pointing down.
 * The sprite painters end by turning the canvas into a texture and wrapping it with a scale and,
 * for the hand, its own pivot. The icon is painted relative to its canvas's width, so one routine
 * serves both the texture of a given size and a canvas supplied by the caller.
 */
#include "content/paint/UiPainter.h"

#include "content/art/TilePalette.h"
#include "content/paint/ArtCanvas.h"
#include "content/paint/Shapes.h"
#include "content/paint/TilePainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

using engine::Color;
using engine::Sprite;
using engine::Vector2;

std::shared_ptr<const Sprite> PaintPanelSprite(const std::string& name)
{
    constexpr int size = 96;
    constexpr float corner = 24;
    ArtCanvas canvas(size, size);
    const Vector2 centre(size / 2.0f, size / 2.0f);
    const Shape panel = RoundedBox(centre, {size / 2.0f - 1, size / 2.0f - 1}, corner);
    canvas.Paint(panel, Color::FromRgb(0xC9CCD8));
    canvas.Paint(Grown(panel, -4), Color::white());
    // FromTexture hands back a const sprite, so the borders are set on a copy, which is then
    // returned as const.
    auto made = std::make_shared<Sprite>(*Sprite::FromTexture(canvas.ToTexture(name), uiPixelsPerUnit));
    // The border is 24 + 8 = 32 pixels, past the end of the rounding at 1 + 24 = 25, so no curve
    // gets stretched. Two borders leave 96 - 64 = 32 pixels in the middle to scale.
    made->borderLeft = made->borderRight = made->borderTop = made->borderBottom = corner + 8;
    return std::shared_ptr<const Sprite>(made);
}

std::shared_ptr<const Sprite> PaintRoundButtonSprite(const std::string& name)
{
    constexpr int size = 128;
    ArtCanvas canvas(size, size);
    const Vector2 centre(size / 2.0f, size / 2.0f - 2);
    canvas.Paint(Circle(centre + Vector2(0, 4), 58), Color(0, 0, 0.05f, 0.35f), 6);
    // This disc has the face's radius but sits 3 pixels lower, so once the face is painted only a
    // crescent shows at the bottom.
    canvas.Paint(Circle(centre + Vector2(0, 3), 58), Color::FromRgb(0xB4B8C8));
    canvas.Paint(Circle(centre, 58),
        VerticalGradient(Color::white(), centre.y - 58, Color::FromRgb(0xE8EAF1), centre.y + 58));
    return Sprite::FromTexture(canvas.ToTexture(name), uiPixelsPerUnit);
}

std::shared_ptr<const Sprite> PaintPointingHandSprite(const std::string& name)
{
    constexpr int width = 160;
    constexpr int height = 204;
    // The finger's top edge is at 27 - 17 = 10 and its ink reaches 5 pixels further, to 5, so this
    // point lies within the ink line. It must move with the finger, as the pivot is worked out
    // from it.
    const Vector2 tip(56, 8);
    const Shape finger = Capsule({56, 27}, {56, 100}, 17);
    const Vector2 knuckle[3] = {{89, 100}, {114, 108}, {134, 120}};
    const float knuckleRadius[3] = {16, 15, 13};
    const Shape knuckles = Union(Union(Circle(knuckle[0], knuckleRadius[0]), Circle(knuckle[1], knuckleRadius[1])),
        Circle(knuckle[2], knuckleRadius[2]));
    const Shape palm = RoundedBox({88, 138}, {48, 36}, 24);
    const Shape thumb = Capsule({62, 158}, {28, 122}, 15);
    const Shape hand = Union(Union(Union(finger, knuckles), palm), thumb);
    const Shape cuff = RoundedBox({92, 184}, {40, 13}, 7);
    const Color ink = Color::FromRgb(0x1C2040);

    ArtCanvas canvas(width, height);
    canvas.Paint(Moved(Grown(Union(hand, cuff), 5), {3, 5}), Color(0, 0, 0.05f, 0.35f), 7);
    // The hand and cuff painted next cover the inside of this grown shape, leaving a 5-pixel ink
    // rim around both.
    canvas.Paint(Grown(Union(hand, cuff), 5), ink);
    canvas.Paint(hand, VerticalGradient(Color::white(), 20, Color::FromRgb(0xDCE0EC), 170));
    // Short creases part the folded fingers from each other and the thumb from the palm.
    const Shape inside = Grown(hand, -3);
    // Knuckle 0 gets no crease: each pass draws the left edge of a knuckle, which parts it from
    // the one before.
    for (int i = 1; i < 3; ++i) {
        const Vector2 c = knuckle[i];
        // Keeps only the part of the circle left of and above this corner; for knuckle 1 at (114,
        // 108) that is x up to 110 and y up to 116.
        const Shape leftArc = Box({-farAway, -farAway}, {c.x - 4, c.y + 8});
        canvas.Paint(Intersection(Intersection(Outline(Circle(c, knuckleRadius[i]), 3.5f), inside), leftArc), ink);
    }
    const Shape thumbCrease = Box({-farAway, 104}, {farAway, 150});
    canvas.Paint(Intersection(Intersection(Outline(thumb, 3.5f), inside), thumbCrease), ink);
    canvas.Paint(cuff, VerticalGradient(Color::FromRgb(0x6BB8F0), 171, Color::FromRgb(0x3F8FD0), 197));
    // The pivot is a fraction measured from the bottom, hence the flipped y: (56, 8) in 160 by 204
    // gives about (0.35, 0.96).
    return Sprite::FromTexture(canvas.ToTexture(name), tilePixelsPerUnit, {tip.x / width, 1 - tip.y / height});
}

std::shared_ptr<const engine::Texture> PaintAppIcon(int size, const std::string& name)
{
    ArtCanvas canvas(size, size);
    PaintAppIcon(canvas);
    return canvas.ToTexture(name);
}

void PaintAppIcon(ArtCanvas& canvas)
{
    const float s = static_cast<float>(canvas.width());
    const Vector2 centre(s / 2, s / 2);
    canvas.Paint(RoundedBox(centre, {s / 2, s / 2}, s * 0.22f),
        VerticalGradient(Mix(boardPlateColor, Color::white(), 0.08f), 0, backgroundColor, s));
    // Three tiles that touch, as the ones about to merge.
    const float radius = s * 0.2f;
    // The centres form an equilateral triangle with sides of √3 × step, about 1.87 radii. Hexagons
    // edge to edge would be 1.73 radii apart, so a thin gap remains. The x offsets of -1, +0.5 and
    // +0.5 steps cancel out, which keeps the group centred.
    const float step = radius * 1.08f;
    const Vector2 left = centre - Vector2(step, 0);
    const Vector2 down(0, step * std::sqrt(3.0f) / 2);
    // Upper tiles first, so that lower tiles' shadows fall on nothing they cover.
    PaintTile(canvas, left + Vector2(step * 1.5f, 0) - down, radius, TileColor(1024));
    PaintTile(canvas, left, radius, TileColor(16));
    PaintTile(canvas, left + Vector2(step * 1.5f, 0) + down, radius, TileColor(2));
}

}
