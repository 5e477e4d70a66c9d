#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/math/Vector2.h"

#include <vector>

namespace engine {

// A 2D shape for point queries (Physics2D). Offsets and sizes are in the object's
// local units; the object's position, rotation about z and scale apply.
class Collider2D : public Component {
public:
    Vector2 offset;
    bool isTrigger = false;

    // True when the world point lies inside the shape.
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    virtual bool ContainsLocal(Vector2 local) const = 0;
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    Vector2 size = {1, 1};

protected:
    bool ContainsLocal(Vector2 local) const override;
};

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D)
public:
    std::vector<Vector2> points; // a simple polygon, in order

protected:
    bool ContainsLocal(Vector2 local) const override;
};

}
