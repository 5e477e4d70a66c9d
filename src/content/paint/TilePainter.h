#pragma once

#include "content/art/ArtScale.h"
#include "content/art/TilePalette.h"
#include "content/paint/ArtCanvas.h"
#include "core/HexLayout.h"
#include "platform/engine/render/Sprite.h"

#include <memory>
#include <string>

namespace content {

// The board's pictures, painted anew on each call under the name given; the build
// bakes them into the art pack (see ArtCatalog), and the game reads them by name.

// The picture of a tile of that value (1, 2, 4 ... 1024): a flat-topped hexagon in
// the value's colour, centred on its pivot. A sprite renderer's colour multiplies
// it, so a grey tint of (0.5, 0.5, 0.5) shows it darkened.
std::shared_ptr<const engine::Sprite> PaintTileSprite(int value, const std::string& name);
// An empty cell: a faint hexagon with a light outline, the same size as a tile.
std::shared_ptr<const engine::Sprite> PaintEmptyCellSprite(const std::string& name);
// The plate under a board of that layout: the outline of all cells grown by a
// margin. Its pivot is the centre of cell (0, 0), so it lines up when placed at the
// board's origin.
std::shared_ptr<const engine::Sprite> PaintBoardPlateSprite(const std::string& name, const HexLayout& layout = {});

// Paints a tile of circumradius `radius` pixels: its shadow, rim, face and gloss.
void PaintTile(ArtCanvas& canvas, engine::Vector2 centre, float radius, engine::Color base);

}
