#pragma once

#include "platform/engine/objects/Transform.h"
#include "screens/ScoreTablePopup.h"

namespace content {

// Builds the desktop's score table over the whole canvas, hidden: "scoreTable" is a
// dim backdrop that takes every click behind it, with a panel holding the title, the
// column heads, a row for each game the table keeps (rank "Rank<n>", "Score<n>",
// "Date<n>", "Tile<n>"), the note for no games, and the close button
// "btnCloseScores". Its letters stay readable at the smallest window. Drawn above
// whatever the canvas held before it.
ScoreTablePopup* BuildScoreTablePanel(engine::Transform* canvas);

}
