#include "screens/GameOverController.h"

void GameOverController::ShowGameOver() {}

void GameOverController::HideGameOver() {}

bool GameOverController::IsShowed() const
{
    return false;
}
