#pragma once

#include "content/art/ArtScale.h"
#include "platform/engine/render/Sprite.h"

#include <memory>

namespace content {

// The board's pictures, read from the art pack on the first ask and kept.

// The picture of a tile of that value (1, 2, 4 ... 1024): a flat-topped hexagon in
// the value's colour, centred on its pivot. A sprite renderer's colour multiplies
// it, so a grey tint of (0.5, 0.5, 0.5) shows it darkened. The first ask reads all
// the tiles.
std::shared_ptr<const engine::Sprite> TileSprite(int value);
// An empty cell: a faint hexagon with a light outline, the same size as a tile.
std::shared_ptr<const engine::Sprite> EmptyCellSprite();
// The plate under the game's board: the outline of all cells grown by a margin. Its
// pivot is the centre of cell (0, 0), so it lines up when placed at the board's origin.
std::shared_ptr<const engine::Sprite> BoardPlateSprite();

}
