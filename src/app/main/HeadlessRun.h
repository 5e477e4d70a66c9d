#pragma once

#include "app/main/CommandLine.h"

#include <ostream>

namespace engine {
class Backend;
}

// Runs the game without a window: for the given frames, a script or a whole
// autoplayed game, then leaves (saving as a pause does) and prints one JSON line
// of results to out. Returns the exit status. With a renderer (an offscreen
// window), frames are also drawn there, so that screenshots show the picture.
int RunHeadless(const CommandLine& options, std::ostream& out, std::ostream& err, engine::Backend* renderer = nullptr);
