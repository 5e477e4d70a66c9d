#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class Camera;

// Takes points to draw-list pixels (origin top-left, y down): world points through
// a camera, or, without one, canvas points, which are already screen pixels from
// the bottom-left corner.
class ScreenMapping {
public:
    ScreenMapping(const Camera* camera, float screenHeight) : camera_(camera), screenHeight_(screenHeight) {}

    Vector2 ToScreen(const Vector3& point) const;

private:
    const Camera* camera_;
    float screenHeight_;
};

}
