#include "content/HomeTitle.h"

#include "content/UiElements.h"
#include "content/art/ArtScale.h"
#include "content/art/GameArt.h"
#include "content/art/TilePalette.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

#include <array>
#include <string>

namespace content {

namespace {

// Canvas units per world unit of the board, so the row keeps the board's spacing.
constexpr float scale = 1.2f * tilePixelsPerUnit;
// The board's column step and odd columns' lift (world units).
constexpr float columnStep = 0.92f;
constexpr float oddLift = 0.525f;

constexpr std::array<char, 6> letters{'O', 'M', 'B', 'R', 'E', 'L'};
// Light and deep tiles in turn, as on a board in play.
constexpr std::array<int, 6> values{1, 2, 4, 8, 16, 32};

}

void BuildHomeTitle(engine::Transform* canvas)
{
    engine::GameObject* title = UiElements::Add(canvas, "Title", {0.5f, 1}, {0, -400}, {1000, 360});
    for (std::size_t column = 0; column < letters.size(); ++column) {
        const float x = (static_cast<float>(column) - 2.5f) * columnStep * scale;
        const float y = column % 2 == 1 ? oddLift * scale / 2 : -oddLift * scale / 2;
        const auto sprite = GameArt::Sprite(TilePictureName(values[column]));
        engine::GameObject* tile = UiElements::Add(title->transform(), std::string("Tile") + letters[column], {0.5f, 0.5f},
            {x, y}, {sprite->width * 1.2f, sprite->height * 1.2f});
        auto* image = tile->AddComponent<engine::Image>();
        image->sprite = sprite;
        image->preserveAspect = true;
        image->raycastTarget = false;
        UiElements::AddFillingText(tile, std::string(1, letters[column]), 104, TileTextColor(values[column]));
    }

    engine::GameObject* line = UiElements::Add(canvas, "Tagline", {0.5f, 1}, {0, -660}, {1000, 90});
    UiElements::AddFillingText(line, "Join four alike to merge them", 52, engine::Color::FromRgb(0xA9B1D6));
}

}
