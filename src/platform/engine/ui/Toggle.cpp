/*
 * Stores the switch's state and matches the graphic to it before SetIsOn raises the event, which
 * happens only on a real change.
 */
#include "platform/engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value)
{
    if (value == isOn_)
        return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    isOn_ = value;
    if (graphic)
        graphic->enabled = isOn_;
}

}
