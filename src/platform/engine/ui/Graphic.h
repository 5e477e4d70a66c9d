#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Component.h"

namespace engine {

class RectTransform;

// A visible UI element. raycastTarget elements catch the pointer (see EventSystem).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // True when the screen point (pixels, origin bottom-left) lies inside the rectangle.
    bool ContainsScreenPoint(float x, float y) const;
};

}
