#pragma once

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"

#include <memory>

namespace content {

// Screen pictures are drawn at 100 pixels per unit, the UI's reference density.
constexpr float uiPixelsPerUnit = 100;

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
// board's colour.
std::shared_ptr<const engine::Texture> AppIcon(int size);

}
