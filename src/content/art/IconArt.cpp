#include "content/art/IconArt.h"

#include "content/art/ArtCanvas.h"
#include "content/art/Shapes.h"
#include "content/art/UiArt.h"

#include <string>

namespace content {

namespace {

// Until every glyph is drawn: a ring, so that the buttons show where they are.
std::shared_ptr<const engine::Sprite> Ring(const std::string& name)
{
    constexpr int size = 96;
    ArtCanvas canvas(size, size);
    canvas.Paint(Outline(Circle({size / 2.0f, size / 2.0f}, 36), 10), engine::Color::white());
    return engine::Sprite::FromTexture(canvas.ToTexture(name), uiPixelsPerUnit);
}

}

std::shared_ptr<const engine::Sprite> IconArt::Play() { static const auto s = Ring("iconPlay"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Settings() { static const auto s = Ring("iconSettings"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Back() { static const auto s = Ring("iconBack"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Share() { static const auto s = Ring("iconShare"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Reset() { static const auto s = Ring("iconReset"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Home() { static const auto s = Ring("iconHome"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::MusicOn() { static const auto s = Ring("iconMusicOn"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::MusicOff() { static const auto s = Ring("iconMusicOff"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Help() { static const auto s = Ring("iconHelp"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Star() { static const auto s = Ring("iconStar"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Store() { static const auto s = Ring("iconStore"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Privacy() { static const auto s = Ring("iconPrivacy"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Leaderboard() { static const auto s = Ring("iconLeaderboard"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Close() { static const auto s = Ring("iconClose"); return s; }
std::shared_ptr<const engine::Sprite> IconArt::Mail() { static const auto s = Ring("iconMail"); return s; }

}
