#pragma once

#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/math/Vector2.h"

namespace ZentikCore::Extensions {

// Stretches a sprite renderer's picture to a drawn size. Only sliced and tiled
// renderers draw at a set size, so the setters switch a simple one over first.
class SpriteRendererExtension {
public:
    // Draws sliced (a tiled renderer becomes sliced too) at the given size.
    static void SetSize(engine::SpriteRenderer* renderer, engine::Vector2 size);
    static void SetSize(engine::SpriteRenderer* renderer, float x, float y);
    // Change one dimension; a simple renderer becomes tiled, sliced and tiled stay.
    static void SetSizeX(engine::SpriteRenderer* renderer, float x);
    static void SetSizeY(engine::SpriteRenderer* renderer, float y);
};

}
