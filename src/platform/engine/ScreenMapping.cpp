/*
 * Flips y from upward to downward: at screen height 600, y 100 becomes 500.
 */
#include "platform/engine/ScreenMapping.h"

#include "platform/engine/Camera.h"

namespace engine {

Vector2 ScreenMapping::ToScreen(const Vector3& point) const
{
    const Vector3 screen = camera_ ? camera_->WorldToScreenPoint(point) : point;
    return {screen.x, screenHeight_ - screen.y};
}

}
