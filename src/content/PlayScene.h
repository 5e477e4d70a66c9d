#pragma once

namespace content {

// Creates the objects of "PlayScene": camera, board and its tiles' spawner and
// pool, score labels and the "+N" label, tutorial hand, notice, sounds and the
// screen's controller. Run by the engine when the screen loads.
void BuildPlayScene();

}
