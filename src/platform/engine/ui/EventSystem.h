#pragma once

namespace engine {

class GameObject;

// The UI's view of the pointer: which element is under it, and the clicks (run by
// the UI system every frame before Update).
class EventSystem {
public:
    // True when the mouse (pointerId -1) or that touch is over a raycast target of
    // an active canvas.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // The topmost raycast target at a screen point (pixels, origin bottom-left), or none.
    static GameObject* RaycastAt(float x, float y);
};

}
