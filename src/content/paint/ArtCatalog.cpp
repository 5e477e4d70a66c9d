/*
 * Keeps the ordered list of the game's pictures, pairing each name with the function that paints
 * it, and can run the whole list. Nothing is painted while the list is built: the painters are
 * stored as callables, and PaintAll then calls them one by one, in list order. Tile pictures come
 * first, one per tile value, followed by the fixed set.
 */
#include "content/paint/ArtCatalog.h"

#include "content/art/ArtScale.h"
#include "content/art/TilePalette.h"
#include "content/paint/CursorPainter.h"
#include "content/paint/IconPainter.h"
#include "content/paint/TilePainter.h"
#include "content/paint/UiPainter.h"

namespace content {

std::vector<ArtCatalog::Picture> ArtCatalog::Pictures()
{
    std::vector<Picture> pictures;
    // The value is captured by copy because the painter is called after this loop variable is
    // gone.
    for (const int value : tileValues)
        pictures.push_back(
            {TilePictureName(value), [value](const std::string& name) { return PaintTileSprite(value, name); }});
    const Picture others[] = {
        {"emptyCell", PaintEmptyCellSprite},
        {"cellCursor", PaintCellCursorSprite},
        {"selectionRing", PaintSelectionRingSprite},
        {"panel", PaintPanelSprite},
        {"roundButton", PaintRoundButtonSprite},
        {"pointingHand", PaintPointingHandSprite},
        {"iconPlay", IconPainter::Play},
        {"iconSettings", IconPainter::Settings},
        {"iconBack", IconPainter::Back},
        {"iconShare", IconPainter::Share},
        {"iconReset", IconPainter::Reset},
        {"iconHome", IconPainter::Home},
        {"iconMusicOn", IconPainter::MusicOn},
        {"iconMusicOff", IconPainter::MusicOff},
        {"iconHelp", IconPainter::Help},
        {"iconStar", IconPainter::Star},
        {"iconStore", IconPainter::Store},
        {"iconPrivacy", IconPainter::Privacy},
        {"iconLeaderboard", IconPainter::Leaderboard},
        {"iconClose", IconPainter::Close},
        {"iconMail", IconPainter::Mail},
        {"boardPlate", [](const std::string& name) { return PaintBoardPlateSprite(name); }},
        // The window's icon; ombrel-icon paints the other sizes.
        {"appIcon",
            [](const std::string& name) { return engine::Sprite::FromTexture(PaintAppIcon(windowIconSize, name)); }},
    };
    pictures.insert(pictures.end(), std::begin(others), std::end(others));
    return pictures;
}

std::vector<std::shared_ptr<const engine::Sprite>> ArtCatalog::PaintAll()
{
    std::vector<std::shared_ptr<const engine::Sprite>> all;
    // Each painter gets the name it is listed under, so the list and the painted sprite cannot
    // drift apart.
    for (const Picture& picture : Pictures())
        all.push_back(picture.paint(picture.name));
    return all;
}

}
