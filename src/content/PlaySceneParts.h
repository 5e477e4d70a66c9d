#pragma once

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "score/ScoreController.h"
#include "screens/PlaySceneController.h"
#include "screens/PopupsController.h"

// The parts of the play screen's canvas, each built in drawing order (later above
// earlier): the menu's background catcher, the help panel, the settings menu's
// buttons, then the popups with the toast last, above everything.
namespace content::PlaySceneParts {

// The dim layer under the open menu that closes it on a tap; hidden.
void BuildMenuBackdrop(engine::Transform* canvas, PlaySceneController& controller);
// The help panel with the rules and the keys; hidden.
void BuildHelp(engine::Transform* canvas, PlaySceneController& controller);
// The settings and back buttons in the top right corner and the menu's items in
// their column below them, top to bottom; above them, the reset question (hidden).
// Makes the help panel, built before, a button that closes it.
void BuildMenuButtons(engine::Transform* canvas, PlaySceneController& controller);
// The game-over popup over a click-taking backdrop, the advert cover, the toast and
// the popups controller holding them; hidden.
PopupsController* BuildPopups(engine::Transform* canvas, ScoreController* score, PlaySceneController& controller);

}
