#pragma once

#include "platform/engine/objects/Component.h"

namespace engine {

// A part of the screen played from the keyboard with keys of its own (a board's
// cell cursor): one more stop of the Tab order, after the screen's buttons. It has
// the keyboard whenever no button has the focus, which is also how a screen starts
// and what a mouse press goes back to. UiFocus tells it when Tab or Shift+Tab
// lands on it or moves on to a button, so that it shows or hides its own mark.
class FocusStop : public Component {
public:
    // No button has the focus, so the stop's keys are its own.
    bool HasFocus() const;
    // Takes the keyboard back from a focused button (one of the stop's own keys was pressed).
    void TakeFocus();

    // Tab or Shift+Tab landed on the stop.
    virtual void OnFocusReached() {}
    // A button took the focus from it.
    virtual void OnFocusLeft() {}
    // Whether Tab may land on the stop now: not while a popup hides it.
    virtual bool Reachable() const { return true; }
};

}
