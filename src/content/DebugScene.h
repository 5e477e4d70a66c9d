#pragma once

#include <string>

namespace content {

// The name of the screen that tries out the debug log panel on its own.
inline const std::string debugSceneName = "DebugScene";

// Creates the objects of the debug panel's screen: a camera, and a canvas with the
// debug panel (its hidden unlock corner top left) and, shown in debug mode with the
// panel's switches, buttons that write lines to the log from the frame thread and
// from a worker thread.
void BuildDebugScene();

}
