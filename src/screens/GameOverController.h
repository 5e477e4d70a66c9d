#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/ui/Text.h"
#include "score/ScoreController.h"

// The play screen's game-over popup: its own scene object, showing the final score.
// On the desktop it also says "New best!" when the game beat the high score, and
// enters the game in the local score table, which stands in for the leaderboard.
class GameOverController : public engine::Component {
    ENGINE_COMPONENT(GameOverController)
public:
    static constexpr const char* newBestText = "New best!";

    // Plays the game-over sound, shows the popup with "Score: N" and keeps the high score.
    void ShowGameOver();
    void HideGameOver();
    // Whether the popup is showing in the scene (itself and all its parents active).
    bool IsShowed() const;

    engine::Ref<engine::Text> lblScoreFinished;
    engine::Ref<ScoreController> scoreController;
    // Shown on the desktop when the game beat the high score; hidden otherwise.
    engine::Ref<engine::GameObject> lblNewBest;

private:
    void ShowNewBest(bool shown);
    // The game in the desktop's score table, with the day and the board's largest tile.
    static void RecordInScoreTable(int score);
};
