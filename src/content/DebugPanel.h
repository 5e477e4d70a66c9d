#pragma once

#include "platform/engine/objects/Transform.h"
#include "platform/engine/math/Vector2.h"

class UILog;

namespace content {

// Where a screen puts the debug panel's switches: the debug-mode switch, the
// log-panel switch and the send button, each anchored at `anchor` of the canvas.
struct DebugPanelPlacement {
    engine::Vector2 anchor;
    engine::Vector2 debugToggle;
    engine::Vector2 logToggle;
    engine::Vector2 sendButton;
};

// Builds the debug log panel on the canvas: the hidden unlock corner
// "ShowDebugButton" (top left), the debug-mode and log-panel switches and the send
// button, shown only in debug mode, and the log panel itself, hidden until its
// switch is on. A screen adds its own debug-only objects to the panel's debugGroup.
UILog* BuildDebugPanel(engine::Transform* canvas, const DebugPanelPlacement& placement);

}
