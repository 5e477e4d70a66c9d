/*
 * Keeps whatever the first load gives, even the clear pixel of a failure.
 */
#include "content/art/CursorArt.h"

#include "content/art/ArtNames.h"
#include "content/art/GameArt.h"

namespace content {

std::shared_ptr<const engine::Sprite> CellCursorSprite()
{
    static const auto sprite = GameArt::Sprite(cellCursorPicture);
    return sprite;
}

}
