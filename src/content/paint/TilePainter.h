#pragma once

#include "content/art/ArtScale.h"
#include "content/art/TilePalette.h"
#include "content/paint/ArtCanvas.h"
#include "core/HexLayout.h"
#include "platform/engine/render/Sprite.h"

#include <array>
#include <memory>

namespace content {

// The board's pictures, painted anew on each call; the build bakes them into the
// art pack (see ArtCatalog), and the game reads them with TileSprite and the like.

// Every tile's picture, in the order of tileValues: a flat-topped hexagon in the
// value's colour, centred on its pivot, named TilePictureName(value).
std::array<std::shared_ptr<const engine::Sprite>, tileValues.size()> PaintTileSprites();
// An empty cell: a faint hexagon with a light outline, the same size as a tile.
std::shared_ptr<const engine::Sprite> PaintEmptyCellSprite();
// The plate under a board of that layout: the outline of all cells grown by a
// margin. Its pivot is the centre of cell (0, 0), so it lines up when placed at the
// board's origin.
std::shared_ptr<const engine::Sprite> PaintBoardPlateSprite(const HexLayout& layout = {});

// Paints a tile of circumradius `radius` pixels: its shadow, rim, face and gloss.
void PaintTile(ArtCanvas& canvas, engine::Vector2 centre, float radius, engine::Color base);

}
