#include "screens/GameOverController.h"

#include "core/SoundsManager.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/GameObject.h"

#include <string>

using engine::Debug;

void GameOverController::ShowGameOver()
{
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->PlaySound(SoundsGame::incorrect);
    else
        Debug::LogError("[GameOverController] No SoundsManager: the game-over sound is not played");
    gameObject()->SetActive(true);
    if (!scoreController) {
        Debug::LogError("[GameOverController] scoreController is not set: no final score and no high score saved");
        return;
    }
    if (lblScoreFinished)
        lblScoreFinished->text = "Score: " + std::to_string(scoreController->GetCurrScore());
    else
        Debug::LogError("[GameOverController] lblScoreFinished is not set: no final score shown");
    scoreController->SaveHighScore();
}

void GameOverController::HideGameOver() { gameObject()->SetActive(false); }

bool GameOverController::IsShowed() const { return gameObject()->activeInHierarchy(); }
