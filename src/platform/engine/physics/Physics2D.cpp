/*
 * Answers point queries by walking the engine's component list in order and testing each active,
 * enabled collider. The list is in creation order, which decides the hit returned first.
 */
#include "platform/engine/physics/Physics2D.h"

#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/loop/Engine.h"

namespace engine {

namespace {

Collider2D* AsLiveCollider(Component* component)
{
    // The cast also turns an empty list entry into null, so callers need no check of their own.
    auto* collider = dynamic_cast<Collider2D*>(component);
    return collider && collider->isActiveAndEnabled() ? collider : nullptr;
}

}

Collider2D* Physics2D::OverlapPoint(Vector2 point)
{
    for (Component* component : Engine::Current().components())
        if (Collider2D* collider = AsLiveCollider(component); collider && collider->OverlapPoint(point))
            return collider;
    return nullptr;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results)
{
    std::size_t found = 0;
    for (Component* component : Engine::Current().components()) {
        // A full span ends the scan: with room for 2 and three hits, the third is dropped and 2
        // returned.
        if (found == results.size())
            break;
        if (Collider2D* collider = AsLiveCollider(component); collider && collider->OverlapPoint(point))
            results[found++] = collider;
    }
    return static_cast<int>(found);
}

}
