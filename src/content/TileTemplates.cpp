/*
 * Builds one inactive-in-scene asset per tile value, in the order the array's callers index it.
 * Every template gets a picture, a hexagonal collider and a NodeScript, while the numbered ones
 * also carry child objects for the digits and the motion trail.
 */
#include "content/TileTemplates.h"

#include "board/NodeScript.h"
#include "content/PlaySceneSettings.h"
#include "content/art/GameArt.h"
#include "content/art/TilePalette.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/render/TrailRenderer.h"
#include "platform/engine/objects/Transform.h"

#include <cmath>
#include <string>

namespace content {

namespace {

// The cell's hexagon, edge to edge with its neighbours, so every point of the
// board belongs to exactly one cell.
std::vector<engine::Vector2> CellOutline()
{
    constexpr float radius = 0.61f;
    std::vector<engine::Vector2> points;
    for (int corner = 0; corner < 6; ++corner) {
        // Corners lie 60 degrees apart starting on the x axis: corner 0 is (0.61, 0), corner 1
        // about (0.305, 0.528). The hexagon therefore has flat edges at top and bottom.
        const float angle = static_cast<float>(corner) * 3.14159265f / 3.0f;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

engine::GameObject* BuildTemplate(int value)
{
    using namespace PlaySceneSettings;
    engine::GameObject* tile = engine::GameObject::CreateAsset("n" + std::to_string(value));
    auto* picture = tile->AddComponent<engine::SpriteRenderer>();
    picture->sprite = value == 0 ? GameArt::Sprite("emptyCell") : GameArt::Sprite(TilePictureName(value));
    picture->sortingOrder = value == 0 ? 0 : 1;
    tile->AddComponent<engine::PolygonCollider2D>()->points = CellOutline();
    auto* node = tile->AddComponent<NodeScript>();
    node->timeToReachTarget = timeToReachTarget;
    node->m_renderer = picture;
    // The empty cell ends here, with neither a number nor a trail.
    if (value == 0)
        return tile;

    engine::GameObject* label = engine::GameObject::CreateAsset("Number");
    label->transform()->SetParent(tile->transform(), false);
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = std::to_string(value);
    text->color = TileTextColor(value);
    text->fontSize = value >= 1000 ? 34 : 46;
    // The divisor stays 46 even when the font size is 34, so a four-digit number such as 1024
    // comes out at about 34/46, or 74%, of the usual height.
    text->characterSize = tileNumberHeight * 10 / 46.0f;
    text->sortingOrder = labelOrder;

    engine::GameObject* trailObject = engine::GameObject::CreateAsset("Trail");
    trailObject->transform()->SetParent(tile->transform(), false);
    auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
    trail->time = trailTime;
    trail->startWidth = trailWidth;
    trail->endWidth = 0;
    engine::Color head = TileColor(value);
    head.a = 0.7f;
    trail->startColor = head;
    // The tail keeps the head's red, green and blue, so that only the opacity changes along the
    // trail, from 0.7 to 0.
    trail->endColor = engine::Color(head.r, head.g, head.b, 0);
    return tile;
}

}

std::array<engine::GameObject*, 12> BuildTileTemplates()
{
    std::array<engine::GameObject*, 12> templates{};
    templates[0] = BuildTemplate(0);
    // Slot 0 belongs to the empty cell, hence the shift by one; tileValues may hold at most eleven
    // values.
    for (std::size_t i = 0; i < tileValues.size(); ++i)
        templates[i + 1] = BuildTemplate(tileValues[i]);
    return templates;
}

}
