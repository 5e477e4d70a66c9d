#pragma once

#include "content/art/ArtScale.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"

#include <memory>

namespace content {

// The screens' pictures, painted anew on each call; the build bakes them into the
// art pack (see ArtCatalog), and the game reads them with PanelSprite and the like.

// A white rounded rectangle with a light grey border, drawn sliced: its borders
// keep the corners unscaled.
std::shared_ptr<const engine::Sprite> PaintPanelSprite();
// A white round button with a shaded lower lip.
std::shared_ptr<const engine::Sprite> PaintRoundButtonSprite();
// The tutorial's pointing hand, index finger up, its pivot at the fingertip. Drawn
// at the tiles' pixels per unit.
std::shared_ptr<const engine::Sprite> PaintPointingHandSprite();
// The application icon, a square picture of `size` pixels: three tiles on the
// board's colour.
std::shared_ptr<const engine::Texture> PaintAppIcon(int size);

}
