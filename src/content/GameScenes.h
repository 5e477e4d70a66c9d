#pragma once

#include <string>
#include <vector>

namespace content {

// Registers every screen of the game with the running engine.
void RegisterGameScenes();

// The names of those screens, the first one the game opens first.
std::vector<std::string> GameSceneNames();

}
