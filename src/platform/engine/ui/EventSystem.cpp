/*
 * Answers pointer questions by finding the screen position of the mouse or touch and passing it to
 * UiPointerSystem's raycast.
 */
#include "platform/engine/ui/EventSystem.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/ui/UiPointerSystem.h"

namespace engine {

bool EventSystem::IsPointerOverGameObject(int pointerId)
{
    const InputFrame& input = Engine::Current().input();
    // Every negative id means the mouse, not just -1.
    if (pointerId < 0) {
        const Vector3 mouse = input.mousePosition();
        return RaycastAt(mouse.x, mouse.y) != nullptr;
    }
    for (const Touch& touch : input.touches())
        if (touch.fingerId == pointerId)
            return RaycastAt(touch.position.x, touch.position.y) != nullptr;
    // A finger absent from this frame's touches is over nothing.
    return false;
}

GameObject* EventSystem::RaycastAt(float x, float y)
{
    return Engine::Current().System<UiPointerSystem>().RaycastAt(Vector2(x, y));
}

}
