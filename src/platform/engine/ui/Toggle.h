#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Event.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/objects/Ref.h"

namespace engine {

// An on/off switch: a click flips isOn and raises onValueChanged with the new value.
// The graphic (a check mark) is shown while on.
class Toggle : public Component {
    ENGINE_COMPONENT(Toggle)
public:
    bool interactable = true;
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

private:
    bool isOn_ = true;
};

}
