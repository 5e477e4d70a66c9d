#pragma once

#include "platform/engine/render/Sprite.h"

#include <memory>

namespace content {

// The keyboard's cell cursor, read from the art pack on the first ask and kept: a
// bright hexagon ring a little larger than a tile, with a dark rim on both sides so
// that it stands out on light and deep tiles alike. Clear inside, so the tile's
// number stays readable. Drawn at the tiles' pixels per unit, centred on its pivot.
std::shared_ptr<const engine::Sprite> CellCursorSprite();

}
