#pragma once

namespace content {

// Creates the objects of "PlayScene": camera, board and its tiles' spawner and
// pool, score labels and the "+N" label, tutorial hand, notice, the screen's
// controller with its settings menu, help panel, game-over popup, advert cover and
// toast, and the run's kept objects that are not there yet. Run by the engine when
// the screen loads.
void BuildPlayScene();

}
