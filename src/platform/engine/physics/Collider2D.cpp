#include "platform/engine/physics/Collider2D.h"

#include "platform/engine/objects/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Collider2D::OverlapPoint(Vector2 worldPoint) const
{
    const Transform* t = transform();
    if (!t)
        return false;
    const Vector3 local = t->InverseTransformPoint(Vector3(worldPoint.x, worldPoint.y, t->position().z));
    return ContainsLocal(Vector2(local.x, local.y) - offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 local) const
{
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

// A circle stays round under a non-uniform scale: its radius grows with the larger axis.
bool CircleCollider2D::ContainsLocal(Vector2 local) const
{
    const Vector3 scale = transform()->lossyScale();
    const Vector2 world(local.x * scale.x, local.y * scale.y);
    const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return world.sqrMagnitude() <= r * r;
}

// Even-odd rule: a ray to the right crosses the outline an odd number of times from inside.
bool PolygonCollider2D::ContainsLocal(Vector2 local) const
{
    if (points.size() < 3)
        return false;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        if ((a.y > local.y) != (b.y > local.y) && local.x < (b.x - a.x) * (local.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}
