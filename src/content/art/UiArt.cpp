/*
 * Serves the screens' pictures from function-local statics filled on the first call; icons of a
 * size other than the window's are the exception.
 */
#include "content/art/UiArt.h"

#include "content/art/ArtNames.h"
#include "content/art/GameArt.h"

#include <string>

namespace content {

using engine::Sprite;

std::shared_ptr<const Sprite> PanelSprite()
{
    static const auto sprite = GameArt::Sprite(panelPicture);
    return sprite;
}

std::shared_ptr<const Sprite> RoundButtonSprite()
{
    static const auto sprite = GameArt::Sprite(roundButtonPicture);
    return sprite;
}

std::shared_ptr<const Sprite> PointingHandSprite()
{
    static const auto sprite = GameArt::Sprite(pointingHandPicture);
    return sprite;
}

std::shared_ptr<const engine::Texture> AppIcon(int size)
{
    static const auto icon = GameArt::Sprite(appIconPicture)->texture;
    if (size == windowIconSize)
        return icon;
    // Not kept here: each call asks GameArt again, under the picture's name with the size
    // appended, such as 64.
    return GameArt::Sprite(std::string(appIconPicture) + std::to_string(size))->texture;
}

}
