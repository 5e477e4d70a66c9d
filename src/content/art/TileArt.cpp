/*
 * Hands out the board's sprites from function-local statics, so GameArt is asked once for each and
 * later calls share the same sprite.
 */
#include "content/art/TileArt.h"

#include "content/art/ArtNames.h"
#include "content/art/GameArt.h"
#include "content/art/TilePalette.h"

#include <array>

namespace content {

using engine::Sprite;

std::shared_ptr<const Sprite> TileSprite(int value)
{
    static const auto sprites = [] {
        std::array<std::shared_ptr<const Sprite>, tileValues.size()> all;
        for (std::size_t i = 0; i < tileValues.size(); ++i)
            all[i] = GameArt::Sprite(TilePictureName(tileValues[i]));
        return all;
    }();
    // The index stays in range even for an unlisted value: with asserts off, 3 gives index 1, the
    // tile of 2.
    return sprites[TileIndex(value)];
}

std::shared_ptr<const Sprite> EmptyCellSprite()
{
    static const auto sprite = GameArt::Sprite(emptyCellPicture);
    return sprite;
}

std::shared_ptr<const Sprite> BoardPlateSprite()
{
    static const auto sprite = GameArt::Sprite(boardPlatePicture);
    return sprite;
}

}
