#pragma once

namespace content {

// Creates the objects of "HomeScene": camera, the run's kept objects when missing,
// and one canvas holding, back to front, the title, the play button, the row of
// sound, rating, leaderboard and store buttons, the privacy-policy link and the
// version label, the debug panel's hidden corner, the house-advert panel, the home
// screen's controller (the rating popups it opens are drawn in its place), the
// desktop's score table, the quit and sign-in confirmations, and the toast. Run by
// the engine when the screen loads.
void BuildHomeScene();

}
