#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/render/DrawList.h"

#include <string>

namespace engine {

// A text label placed in the world. characterSize × fontSize / 10 is the line
// height in world units.
class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh)
public:
    std::string text;
    Color color = Color::white();
    int fontSize = 0; // 0 = 13, the default size
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}
