#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

// A clickable UI element: pressed and released over its object's raycast target
// (or a child's), it raises onClick.
class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    Event<> onClick;
};

}
