#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <string>

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

// Draws a sprite at its object's place, tinted, in the order given by its sorting
// layer (see SortingLayers), then its order in the layer.
class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Drawn size in world units for Sliced and Tiled; Simple draws the sprite's own size.
    Vector2 size = {1, 1};
    bool flipX = false;
    bool flipY = false;
};

}
