#pragma once

namespace engine {
class Collider2D;
}

// A 2D physics contact as a machine passes it on to its current state: the
// machine's own collider and the one it touches.
struct Collision2D {
    engine::Collider2D* collider = nullptr;
    engine::Collider2D* otherCollider = nullptr;
};
