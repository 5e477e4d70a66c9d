#pragma once

namespace content {

// Registers every screen of the game with the running engine.
void RegisterGameScenes();

}
