/*
 * Turns one SDL event at a time into at most one platform event, appended to the caller's list.
 * Window and finger events go to helpers of their own, and mouse and touch positions pass through
 * the letterbox on the way. Two pieces of state last between calls: whether the window is
 * minimised, which pairs a Resume with an earlier Pause, and the table of touching fingers. Events
 * must therefore be passed in the order SDL reports them.
 */
#include "platform/backend/sdl/SdlEventTranslator.h"

#include "platform/backend/sdl/SdlKeyMap.h"

#include <algorithm>

namespace engine {

namespace {

using Type = PlatformEvent::Type;

// Left, right and middle, as the engine numbers mouse buttons; -1 for the others.
int Button(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

PlatformEvent At(Type type, Vector2 position)
{
    PlatformEvent event;
    event.type = type;
    event.x = position.x;
    event.y = position.y;
    return event;
}

}

void SdlEventTranslator::Translate(const SDL_Event& event, const Letterbox& box, std::vector<PlatformEvent>& out)
{
    switch (event.type) {
    case SDL_QUIT: out.push_back({Type::Quit}); break;
    case SDL_WINDOWEVENT: TranslateWindow(event.window, out); break;
    case SDL_MOUSEMOTION:
        // Mouse events made up from touches are skipped: the touches themselves are reported.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            out.push_back(
                At(Type::MouseMove, box.ToGame(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Buttons that map to -1 are dropped here, so e.button is 0, 1 or 2 in what the game
        // receives.
        if (event.button.which != SDL_TOUCH_MOUSEID && Button(event.button.button) >= 0) {
            PlatformEvent e = At(event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp,
                box.ToGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            e.button = Button(event.button.button);
            out.push_back(e);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: TranslateFinger(event.tfinger, box, out); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Ctrl+Q closes the game as the window's close button does.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL)) {
            // Key repeats of a held Ctrl+Q add no further Quit, and the break below still keeps
            // them from being reported as a key.
            if (event.key.repeat == 0)
                out.push_back({Type::Quit});
            break;
        }
        // Repeats are dropped, so a key held down gives a single KeyDown.
        if (const KeyCode key = KeyCodeFromSdl(event.key.keysym.sym); key != KeyCode::None && event.key.repeat == 0) {
            PlatformEvent e;
            e.type = event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
            e.key = key;
            out.push_back(e);
        }
        break;
    default: break;
    }
}

void SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& event, std::vector<PlatformEvent>& out)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        // A second minimise event in a row adds no second Pause.
        if (!minimised_)
            out.push_back({Type::Pause});
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // SDL also reports these for a window that was not minimised, such as one maximised from
        // its normal size; Resume is sent only after a Pause.
        if (minimised_)
            out.push_back({Type::Resume});
        minimised_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({Type::FocusGained}); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({Type::FocusLost}); break;
    default: break;
    }
}

void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& event, const Letterbox& box,
    std::vector<PlatformEvent>& out)
{
    // Touches made up from the mouse are skipped: the mouse events are reported.
    if (event.touchId == SDL_MOUSE_TOUCHID)
        return;
    // A finger may claim a slot only by going down; a move or lift of an unknown finger gets -1
    // and is dropped.
    const int slot = FingerSlot(event.fingerId, event.type == SDL_FINGERDOWN);
    if (slot < 0)
        return;
    const Type type = event.type == SDL_FINGERDOWN ? Type::TouchBegan
        : event.type == SDL_FINGERUP               ? Type::TouchEnded
                                                   : Type::TouchMoved;
    PlatformEvent e = At(type, box.FromNormalized(event.x, event.y));
    e.fingerId = slot;
    out.push_back(e);
    // Freed after the event has taken its id, so the next finger to go down may reuse the slot.
    if (type == Type::TouchEnded)
        fingers_[static_cast<std::size_t>(slot)].reset();
}

int SdlEventTranslator::FingerSlot(SDL_FingerID finger, bool add)
{
    // An empty slot compares unequal to a finger id, so this matches touching fingers only.
    const auto known = std::find(fingers_.begin(), fingers_.end(), finger);
    if (known != fingers_.end())
        return static_cast<int>(known - fingers_.begin());
    if (!add)
        return -1;
    // The lowest free slot is reused and the table never shrinks. With fingers A and B on 0 and 1,
    // lifting A lets C take 0 while B keeps 1.
    const auto free = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
    if (free == fingers_.end()) {
        fingers_.emplace_back(finger);
        return static_cast<int>(fingers_.size() - 1);
    }
    *free = finger;
    return static_cast<int>(free - fingers_.begin());
}

}
