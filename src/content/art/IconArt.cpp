/*
 * Hands out the button icons, each held in a static of its own function. An icon is therefore
 * decoded here only once it is asked for, and threads racing for the first ask still decode it
 * once. The static keeps the sprite alive even when no button uses it. If the pack cannot give an
 * icon, the clear one-pixel picture from GameArt is kept instead, so the error is logged once and
 * the load is not tried again.
 */
#include "content/art/IconArt.h"

#include "content/art/ArtNames.h"
#include "content/art/GameArt.h"

namespace content {

using engine::Sprite;

std::shared_ptr<const Sprite> IconArt::Play() { static const auto s = GameArt::Sprite(playIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Settings() { static const auto s = GameArt::Sprite(settingsIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Back() { static const auto s = GameArt::Sprite(backIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Share() { static const auto s = GameArt::Sprite(shareIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Reset() { static const auto s = GameArt::Sprite(resetIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Home() { static const auto s = GameArt::Sprite(homeIconPicture); return s; }
// The two music states are separate pictures; the caller chooses which to show.
std::shared_ptr<const Sprite> IconArt::MusicOn() { static const auto s = GameArt::Sprite(musicOnIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::MusicOff() { static const auto s = GameArt::Sprite(musicOffIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Help() { static const auto s = GameArt::Sprite(helpIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Star() { static const auto s = GameArt::Sprite(starIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Store() { static const auto s = GameArt::Sprite(storeIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Privacy() { static const auto s = GameArt::Sprite(privacyIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Leaderboard() { static const auto s = GameArt::Sprite(leaderboardIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Close() { static const auto s = GameArt::Sprite(closeIconPicture); return s; }
std::shared_ptr<const Sprite> IconArt::Mail() { static const auto s = GameArt::Sprite(mailIconPicture); return s; }

}
