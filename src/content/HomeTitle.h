#pragma once

#include "platform/engine/objects/Transform.h"

namespace content {

// Builds the home screen's title "Title" near the top of the canvas: the game's
// name spelled on a row of six tiles of the board, odd columns half a row higher as
// on the board, each letter in its tile's number colour, with a line under it.
void BuildHomeTitle(engine::Transform* canvas);

}
