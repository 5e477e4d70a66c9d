#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Event.h"

namespace engine {

// A clickable UI element: pressed and released over its object's raycast target
// (or a child's), it raises onClick. A screen or template wires its handlers with
// onClick.AddPersistentListener(component, &Type::BtnNameClick), so that copies of
// the button call their own copy of the component; code that reacts to a click while
// the game runs uses AddListener, which copies do not inherit (see Event).
class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    Event<> onClick;
};

}
