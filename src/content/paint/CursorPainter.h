#pragma once

#include "platform/engine/render/Sprite.h"

#include <memory>
#include <string>

namespace content {

// The keyboard's cell cursor, painted anew on each call under the name given (the
// build bakes it; the game reads it by name): a bright hexagon ring a little larger than a
// tile, with a dark rim on both sides, clear inside. Drawn at the tiles' pixels per
// unit, centred on its pivot.
std::shared_ptr<const engine::Sprite> PaintCellCursorSprite(const std::string& name);

// The mark of the selected tile: a white ring with a dark rim on both sides, just
// outside the lifted tile, clear inside. Drawn like the cursor.
std::shared_ptr<const engine::Sprite> PaintSelectionRingSprite(const std::string& name);

}
