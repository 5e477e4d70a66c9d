/*
 * Ends a game on screen: plays the sound, shows the popup with the final score, and has the score
 * controller save the high score. On the desktop it then compares the score with the best one
 * shown and records the game in the local score table. Missing scene references are logged, and
 * the steps that do not need them still run.
 */
#include "screens/GameOverController.h"

#include "board/BoardScript.h"
#include "core/SoundsManager.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/time/WallClock.h"
#include "platform/services/games/ScoreTableFile.h"

#include <algorithm>
#include <string>

using engine::Debug;

namespace {

// The largest tile of the play screen's board; 0 without a board.
int LargestTile()
{
    const BoardScript* board = engine::Engine::Current().FindObjectOfType<BoardScript>();
    // An unbuilt board has no cells to look at yet, so it counts as no board.
    if (!board || !board->IsBuilt())
        return 0;
    int largest = 0;
    for (int row = 0; row < BoardScript::rowCount; ++row)
        for (int column = 0; column < BoardScript::columnCount; ++column)
            if (const engine::GameObject* cell = board->GetCells()(row, column).Get())
                if (const auto* node = cell->GetComponent<NodeScript>())
                    largest = std::max(largest, node->Value());
    return largest;
}

}

void GameOverController::ShowGameOver()
{
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->PlaySound(SoundsGame::incorrect);
    else
        Debug::LogError("[GameOverController] No SoundsManager: the game-over sound is not played");
    gameObject()->SetActive(true);
    // Hidden before the early returns below, so the label of an earlier game cannot remain when
    // this one has no score controller or runs on a phone.
    ShowNewBest(false);
    if (!scoreController) {
        Debug::LogError("[GameOverController] scoreController is not set: no final score and no high score saved");
        return;
    }
    // Includes points the label is still counting in, so the final score can be ahead of the play
    // screen's label.
    const int score = scoreController->GetCurrScore();
    if (lblScoreFinished)
        lblScoreFinished->text = "Score: " + std::to_string(score);
    else
        Debug::LogError("[GameOverController] lblScoreFinished is not set: no final score shown");
    // The best as the player sees it: the stored one already follows each settled turn.
    const int bestBefore = scoreController->GetShownHightScore();
    scoreController->SaveHighScore();
    // Phones show the score alone, and keep their scores with the games service.
    if (!engine::IsDesktopPlatform(engine::Application::platform()))
        return;
    // Equalling the best is not a new best: 500 against 500 stays hidden, 501 shows the label.
    ShowNewBest(score > bestBefore);
    RecordInScoreTable(score);
}

void GameOverController::HideGameOver() { gameObject()->SetActive(false); }

bool GameOverController::IsShowed() const { return gameObject()->activeInHierarchy(); }

void GameOverController::ShowNewBest(bool shown)
{
    // A missing label is logged when it should appear; hiding one that does not exist needs no
    // message.
    if (lblNewBest)
        lblNewBest->SetActive(shown);
    else if (shown)
        Debug::LogError("[GameOverController] lblNewBest is not set: the new best is not said");
}

void GameOverController::RecordInScoreTable(int score)
{
    // The largest tile is read from the scene here, so the finished board must still be in place
    // when this runs.
    services::ScoreTableFile::InDataFolder().Record(
        {score, services::ScoreTable::LocalDate(engine::WallClock::Now()), LargestTile()});
}
