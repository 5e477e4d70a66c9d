#pragma once

#include "board/NodeScript.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/TrailRenderer.h"
#include "platform/engine/objects/Transform.h"

#include <string>

namespace tile_test {

// A tile template as the authored content makes them: an asset named with one
// leading character and the value ("N16"), carrying a NodeScript with its sprite
// renderer, and a child object with the motion trail.
inline engine::GameObject* MakeTileTemplate(const std::string& name, float trailTime = 0.25f)
{
    engine::GameObject* tile = engine::GameObject::CreateAsset(name);
    auto* node = tile->AddComponent<NodeScript>();
    node->m_renderer = tile->AddComponent<engine::SpriteRenderer>();
    node->timeToReachTarget = 0.5f;
    engine::GameObject* trailObject = engine::GameObject::CreateAsset("Trail");
    trailObject->transform()->SetParent(tile->transform(), false);
    auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
    trail->time = trailTime;
    trail->sortingLayerName = "Effects";
    trail->sortingOrder = 7;
    return tile;
}

}
