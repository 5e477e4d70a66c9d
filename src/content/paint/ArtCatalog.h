#pragma once

#include "platform/engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace content {

// The game's pictures, the one list of them: each by the name the game reads it by
// (GameArt::Sprite), with the painter that paints it. ombrel-art bakes them, in this
// order, into the art pack.
class ArtCatalog {
public:
    // Paints a picture anew, its sprite and texture named as given.
    using Painter = std::function<std::shared_ptr<const engine::Sprite>(const std::string& name)>;
    struct Picture {
        std::string name;
        Painter paint;
    };

    // Every picture, in the pack's order.
    static std::vector<Picture> Pictures();
    // Paints them all anew, named, with the pixels per unit, pivots and borders the
    // game shows them with.
    static std::vector<std::shared_ptr<const engine::Sprite>> PaintAll();
};

}
