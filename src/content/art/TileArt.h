#pragma once

#include "content/art/ArtCanvas.h"
#include "core/HexLayout.h"
#include "platform/engine/Sprite.h"

#include <memory>

namespace content {

// Tile and board pictures are drawn at this many pixels per world unit.
constexpr float tilePixelsPerUnit = 128;
// Centre-to-corner size of a tile in world units: cells are 0.613 apart edge to
// edge, so this leaves a visible gap between neighbours.
constexpr float tileRadius = 0.57f;

// The picture of a tile of that value (1, 2, 4 ... 1024): a flat-topped hexagon in
// the value's colour, centred on its pivot. A sprite renderer's colour multiplies
// it, so a grey tint of (0.5, 0.5, 0.5) shows it darkened.
std::shared_ptr<const engine::Sprite> TileSprite(int value);
// An empty cell: a faint hexagon with a light outline, the same size as a tile.
std::shared_ptr<const engine::Sprite> EmptyCellSprite();

// The plate under the board: the outline of all cells grown by a margin. Its pivot
// is the centre of cell (0, 0), so it lines up when placed at the board's origin.
// The game's own layout is painted once and kept; others are painted on each call.
std::shared_ptr<const engine::Sprite> BoardPlateSprite(const HexLayout& layout = {});

// Paints a tile of circumradius `radius` pixels: its shadow, rim, face and gloss.
void PaintTile(ArtCanvas& canvas, engine::Vector2 centre, float radius, engine::Color base);

}
