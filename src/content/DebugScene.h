#pragma once

#include <string>

namespace content {

// The name of the screen that tries out the debug log panel on its own.
inline const std::string debugSceneName = "DebugScene";

// Creates the objects of the debug panel's screen: a camera, and a canvas with the
// hidden unlock corner (top left), the debug-mode toggle, the log-panel toggle and
// the panel itself, and, shown in debug mode, buttons that write lines to the log
// from the frame thread and from a worker thread.
void BuildDebugScene();

}
