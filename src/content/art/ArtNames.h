/*
 * Ties the pictures' painters to their readers through plain strings. ArtPack::Load looks a
 * picture up by exact, case-sensitive comparison, so a string changed here matches only in a pack
 * baked with the same change. The pack's name field is 32 bytes with at least one zero, which
 * limits a name to 31 characters. Tile names are built from the tile's value: 8 gives "tile8".
 */
#pragma once

#include <string>
#include <string_view>

namespace content {

// The names of the pictures in the art pack (also their textures' names), shared
// by the painters that bake them and the game that reads them back.
inline std::string TilePictureName(int value) { return "tile" + std::to_string(value); }
constexpr std::string_view emptyCellPicture = "emptyCell";
constexpr std::string_view boardPlatePicture = "boardPlate";
// CellCursorSprite asks for this one.
constexpr std::string_view cellCursorPicture = "cellCursor";
constexpr std::string_view panelPicture = "panel";
constexpr std::string_view roundButtonPicture = "roundButton";
constexpr std::string_view pointingHandPicture = "pointingHand";
constexpr std::string_view appIconPicture = "appIcon";
// This name and those below it are each read by one IconArt function.
constexpr std::string_view playIconPicture = "iconPlay";
constexpr std::string_view settingsIconPicture = "iconSettings";
constexpr std::string_view backIconPicture = "iconBack";
constexpr std::string_view shareIconPicture = "iconShare";
constexpr std::string_view resetIconPicture = "iconReset";
constexpr std::string_view homeIconPicture = "iconHome";
constexpr std::string_view musicOnIconPicture = "iconMusicOn";
constexpr std::string_view musicOffIconPicture = "iconMusicOff";
constexpr std::string_view helpIconPicture = "iconHelp";
constexpr std::string_view starIconPicture = "iconStar";
constexpr std::string_view storeIconPicture = "iconStore";
constexpr std::string_view privacyIconPicture = "iconPrivacy";
constexpr std::string_view leaderboardIconPicture = "iconLeaderboard";
constexpr std::string_view closeIconPicture = "iconClose";
constexpr std::string_view mailIconPicture = "iconMail";

}
