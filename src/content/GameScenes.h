#pragma once

#include <string>
#include <vector>

namespace content {

// Registers every screen of the game with the running engine.
void RegisterGameScenes();

// The names of those screens.
std::vector<std::string> GameSceneNames();

// The screen a run opens when it is not told one: a window opens on the home
// screen, a run without one (scripts, autoplay) on the play screen.
std::string FirstSceneName(bool windowed);

}
