#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/math/Vector2.h"

namespace engine {

// The root of a screen-space UI overlay, on an object made with GameObject::CreateUI.
// Each frame it covers the whole screen: its RectTransform's world units are screen
// pixels (origin bottom-left) and its children are laid out in canvas units, scaled
// from referenceResolution to the screen, matching width (0) or height (1).
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    Vector2 referenceResolution = {1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    float scaleFactor() const;
    // Places the canvas over the screen; the UI system does this every frame.
    void FitToScreen();
};

}
