#pragma once

#include "content/art/ArtScale.h"
#include "content/paint/ArtCanvas.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"

#include <memory>
#include <string>

namespace content {

// The screens' pictures, painted anew on each call under the name given; the build
// bakes them into the art pack (see ArtCatalog), and the game reads them by name.

// A white rounded rectangle with a light grey border, drawn sliced: its borders
// keep the corners unscaled.
std::shared_ptr<const engine::Sprite> PaintPanelSprite(const std::string& name);
// A white round button with a shaded lower lip.
std::shared_ptr<const engine::Sprite> PaintRoundButtonSprite(const std::string& name);
// The tutorial's pointing hand, index finger up, its pivot at the fingertip. Drawn
// at the tiles' pixels per unit.
std::shared_ptr<const engine::Sprite> PaintPointingHandSprite(const std::string& name);
// The application icon, a square picture of `size` pixels: three tiles on the
// board's colour. An icon file needs no name.
std::shared_ptr<const engine::Texture> PaintAppIcon(int size, const std::string& name = {});
// The same icon over the whole of a square canvas (one on a vector surface, say).
void PaintAppIcon(ArtCanvas& canvas);

}
