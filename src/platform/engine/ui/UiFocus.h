#pragma once

#include "platform/engine/loop/EngineSystem.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/loop/PlatformEvent.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector2.h"

#include <vector>

namespace engine {

class FocusStop;

// The keyboard's focus on the screen-space UI, run right after the UI system.
//
// Tab moves the focus to the next focusable button or toggle (UiButtons: reading
// order), Shift+Tab to the one before, both wrapping around; where the screen has a
// FocusStop (the board), it is one more stop after the last button, while the
// stop is reachable (no popup hides it). Enter or Space
// presses the focused element the way the mouse does: a press at its centre and the
// release the frame after, fed to the engine as backend events, so that the UI
// system clicks it and the rest of the game sees an ordinary click.
//
// The focused element is outlined on top of the frame, a bright line around a dark
// one, both kept inside the window. A press of the mouse or a touch that is not its
// own hands the focus back to the stop (or to nothing), hiding the outline; so does an
// element that can no longer take the focus (hidden, covered, made non-interactable or
// destroyed).
class UiFocus : public EngineSystem {
public:
    enum class Direction { Forward, Backward };

    void BeforeUpdate() override;
    void Draw(DrawList& frame) override;

    // The focused button or toggle; none while the stop (or nothing) has the keyboard.
    GameObject* focused() const { return focused_.Get(); }
    // Hands the keyboard back to the stop, without telling it.
    void ClearFocus() { focused_ = nullptr; }
    // One step as Tab (forward) or Shift+Tab (backward).
    void Move(Direction direction);
    // Presses the focused element as Enter does; nothing while a press is under way.
    void PressFocused();

    // The outline's line width in pixels for a screen: readable on the smallest window.
    static float OutlineWidth(int screenWidth, int screenHeight);

private:
    enum class Press { None, Down, Up };

    void FollowPress();
    bool PointerPressed() const;
    static FocusStop* ActiveStop();
    void Queue(PlatformEvent::Type type, Vector2 at) const;

    Ref<GameObject> focused_;
    std::vector<GameObject*> order_;
    // The press this system fed to the engine: Down in the frame that presses, Up in
    // the frame that releases.
    Press press_ = Press::None;
    Vector2 pressAt_;
};

}
