/*
 * Projects through the camera if there is one, then flips y: at height 600, y 100 becomes 500.
 */
#include "platform/engine/render/ScreenMapping.h"

#include "platform/engine/render/Camera.h"

namespace engine {

Vector2 ScreenMapping::ToScreen(const Vector3& point) const
{
    const Vector3 screen = camera_ ? camera_->WorldToScreenPoint(point) : point;
    return {screen.x, screenHeight_ - screen.y};
}

}
