#pragma once

#include "platform/engine/objects/Component.h"

// F11 and Alt+Enter switch the desktop game between its window and the whole display.
// The choice is kept in the preferences, and the next start opens the same way. On
// phones, which have neither window nor keys, it does nothing.
class FullScreenKeys : public engine::Component {
    ENGINE_COMPONENT(FullScreenKeys)
public:
    // Preference: 1 while the game fills the display, 0 (or none) in its window.
    static constexpr const char* fullScreenKey = "fullScreen";

    // Fills the display or gives the window back, and remembers it.
    static void Toggle();

protected:
    void Update() override;
};
