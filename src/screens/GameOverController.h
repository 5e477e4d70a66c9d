#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/ui/Text.h"
#include "score/ScoreController.h"

// The play screen's game-over popup: its own scene object, showing the final score.
class GameOverController : public engine::Component {
    ENGINE_COMPONENT(GameOverController)
public:
    // Plays the game-over sound, shows the popup with "Score: N" and keeps the high score.
    void ShowGameOver();
    void HideGameOver();
    // Whether the popup is showing in the scene (itself and all its parents active).
    bool IsShowed() const;

    engine::Ref<engine::Text> lblScoreFinished;
    engine::Ref<ScoreController> scoreController;
};
