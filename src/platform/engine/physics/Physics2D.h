#pragma once

#include "platform/engine/math/Vector2.h"

#include <span>

namespace engine {

class Collider2D;

// Point queries against the enabled colliders of active objects.
class Physics2D {
public:
    // The collider at the point (the first created, when several overlap), or none.
    static Collider2D* OverlapPoint(Vector2 point);
    // Fills results with colliders at the point; returns how many were written.
    static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results);
};

}
