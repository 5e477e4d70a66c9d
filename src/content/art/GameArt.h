#pragma once

#include "content/art/ArtPack.h"
#include "platform/engine/render/Sprite.h"

#include <memory>
#include <string_view>

namespace content {

// The game's pictures, painted by the build (ombrel-art) into an art pack that is
// part of the binary, so that none can go missing and none is painted at start.
// Their names are those of the painters' list (content/paint/ArtCatalog.cpp).
class GameArt {
public:
    // The pack built into this binary.
    static const ArtPack& Pack();
    // The picture of that name, decoded on its first ask and kept: every ask, from
    // any thread, gets that one. One the pack cannot give (its error is logged) comes
    // as a clear picture of one pixel, and the game goes on.
    static std::shared_ptr<const engine::Sprite> Sprite(std::string_view name);
};

}
