#pragma once

#include "content/art/ArtScale.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"

#include <memory>

namespace content {

// The screens' pictures, read from the art pack on the first ask and kept.

// A white rounded rectangle with a light grey border, for notices, buttons and
// popups drawn sliced: its borders keep the corners unscaled. Tint it with the
// image colour.
std::shared_ptr<const engine::Sprite> PanelSprite();
// A white round button with a shaded lower lip; tint it with the image colour.
std::shared_ptr<const engine::Sprite> RoundButtonSprite();
// The tutorial's pointing hand, index finger up. Its pivot is the fingertip, so
// placing it at a cell points at the cell. Drawn at the tiles' pixels per unit.
std::shared_ptr<const engine::Sprite> PointingHandSprite();

// The application icon, a square picture of `size` pixels: three tiles on the
// board's colour. The pack holds the window's, windowIconSize pixels; any other size
// is logged as an error and comes as a clear pixel (ombrel-icon paints those).
std::shared_ptr<const engine::Texture> AppIcon(int size);

}
