#pragma once

#include "platform/backend/sdl/Letterbox.h"
#include "platform/engine/loop/PlatformEvent.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace engine {

// Turns SDL events into the engine's platform events, with positions in game
// screen pixels. Fingers get small ids (0, 1, ...) for as long as they touch.
// Ctrl+Q asks to quit, as closing the window does.
class SdlEventTranslator {
public:
    // Appends what the event means to the game (nothing for events it ignores).
    void Translate(const SDL_Event& event, const Letterbox& box, std::vector<PlatformEvent>& out);

private:
    void TranslateWindow(const SDL_WindowEvent& event, std::vector<PlatformEvent>& out);
    void TranslateFinger(const SDL_TouchFingerEvent& event, const Letterbox& box, std::vector<PlatformEvent>& out);
    // The small id of a touching finger; -1 when the finger is not known and may not be added.
    int FingerSlot(SDL_FingerID finger, bool add);

    std::vector<std::optional<SDL_FingerID>> fingers_; // index = game finger id; empty = free
    bool minimised_ = false;
};

}
