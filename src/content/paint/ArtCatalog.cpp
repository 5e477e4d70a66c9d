/*
 * Paints the full list of sprites by calling the painters in turn and collecting the results in
 * one vector: the tiles first, then the painters that need no arguments, then the board plate and
 * the window icon.
 */
#include "content/paint/ArtCatalog.h"

#include "content/art/ArtScale.h"
#include "content/paint/CursorPainter.h"
#include "content/paint/IconPainter.h"
#include "content/paint/TilePainter.h"
#include "content/paint/UiPainter.h"

namespace content {

std::vector<std::shared_ptr<const engine::Sprite>> ArtCatalog::PaintAll()
{
    const auto tiles = PaintTileSprites();
    std::vector<std::shared_ptr<const engine::Sprite>> all(tiles.begin(), tiles.end());
    for (auto* paint : {PaintEmptyCellSprite, PaintCellCursorSprite, PaintPanelSprite, PaintRoundButtonSprite,
             PaintPointingHandSprite, IconPainter::Play, IconPainter::Settings, IconPainter::Back, IconPainter::Share,
             IconPainter::Reset, IconPainter::Home, IconPainter::MusicOn, IconPainter::MusicOff, IconPainter::Help,
             IconPainter::Star, IconPainter::Store, IconPainter::Privacy, IconPainter::Leaderboard, IconPainter::Close,
             IconPainter::Mail})
        all.push_back(paint());
    // This painter takes a layout, so its type differs from those in the list above, which must
    // all share one pointer type.
    all.push_back(PaintBoardPlateSprite());
    all.push_back(engine::Sprite::FromTexture(PaintAppIcon(windowIconSize)));
    return all;
}

}
