#pragma once

#include "platform/engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace content {

// Every picture of the game's art pack: what ombrel-art bakes, each named (sprite
// and texture) as the game asks for it.
class ArtCatalog {
public:
    // Paints them all anew, with the pixels per unit, pivots and borders the game
    // shows them with.
    static std::vector<std::shared_ptr<const engine::Sprite>> PaintAll();
};

}
