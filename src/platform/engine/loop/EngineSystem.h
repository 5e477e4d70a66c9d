#pragma once

#include "platform/engine/time/Time.h"

namespace engine {

struct DrawList;

// A part of the engine with its own place in the frame (tweens, UI events, drawing).
// Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After the Start calls, before Update: reacting to this frame's input.
    virtual void BeforeUpdate() {}
    // Right after the Update calls.
    virtual void AfterUpdate() {}
    // Appends this system's part of the frame.
    virtual void Draw(DrawList& /*frame*/) {}
    // When the system next needs a frame, on the real clock; see Component::NextWorkTime.
    virtual double NextWorkTime() const { return never; }
};

}
