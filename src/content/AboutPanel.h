#pragma once

#include "platform/engine/objects/Transform.h"
#include "screens/AboutPanel.h"

namespace content {

// The licence the About panel names.
inline constexpr const char* gameLicence = "all rights reserved";

// Builds the home screen's About button "btnAbout" in the canvas's top right corner
// and its panel over the whole canvas, hidden: "about" is a dim backdrop that takes
// every click behind it, with a panel holding the game's name, "txtAboutVersion",
// "txtLicence", the project's page on "btnProjectLink" and the close button
// "btnCloseAbout". Drawn above whatever the canvas held before it.
AboutPanel* BuildAboutPanel(engine::Transform* canvas);

}
