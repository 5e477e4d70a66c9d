#pragma once

#include "platform/engine/loop/EngineSystem.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector2.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;

// Runs the screen-space UI before the Update calls: fits the root canvases to the screen
// and turns presses and releases into button clicks and toggle flips. A click needs
// the press and the release over the same button (the nearest interactable Button
// or Toggle above the topmost raycast target). Touches, when there are any this
// frame, are read instead of the mouse.
class UiPointerSystem : public EngineSystem {
public:
    UiPointerSystem();

    void BeforeUpdate() override;
    // The topmost raycast target at a screen point (pixels, origin bottom-left), or none.
    GameObject* RaycastAt(Vector2 screenPoint);
    // What a press at a screen point (pixels, origin bottom-left) would click: the
    // button or toggle that takes it, or none.
    GameObject* ClickTargetAt(Vector2 screenPoint);
    // Fits the root canvases to the screen and their elements to their anchors, so that
    // positions read before this frame's UI step are where the frame will put them.
    void PlaceCanvases();

private:
    struct Press {
        int pointerId;
        Ref<GameObject> target;
    };
    void PointerDown(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    void PointerCancel(int pointerId);

    std::vector<Canvas*> canvases_;
    std::vector<Press> presses_;
};

}
