#pragma once

#include "platform/engine/render/Sprite.h"

#include <memory>

namespace content {

// The keyboard's cell cursor, painted anew on each call (the build bakes it; the
// game reads it with CellCursorSprite): a bright hexagon ring a little larger than a
// tile, with a dark rim on both sides, clear inside. Drawn at the tiles' pixels per
// unit, centred on its pivot.
std::shared_ptr<const engine::Sprite> PaintCellCursorSprite();

}
