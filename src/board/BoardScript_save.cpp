// BoardScript: saving, restoring and resetting the game in progress.

#include "board/BoardScript.h"

#include "board/BoardInputData.h"
#include "board/BoardMoveCell.h"
#include "board/BoardProcessData.h"
#include "score/DataManager.h"
#include "board/TutorialsScript.h"

#include <algorithm>

using Ombrel::Scripts::Tutorials::TutorialsScript;

bool BoardScript::isNewGame() const { return !DataManager::instance()->playerData().dataCell.has_value(); }

void BoardScript::ResetBoard()
{
    DataManager::instance()->ResetData();
    isFirstNumber = true;
    // Before the first frame there is no board yet: it will be built as a new game.
    if (!IsBuilt())
        return;
    // The tutorial's script belongs to the board it set up.
    if (TutorialsScript::IsShowing())
        TutorialsScript::instance()->Show(false);
    DiscardTurn();
    CreateBoard();
    RestartTurnCycle();
}

void BoardScript::DiscardTurn()
{
    SetStartNode(nullptr);
    endNode = nullptr;
    pathFlow.clear();
    indexModifyCell.clear();
    GetState<BoardInputData>()->ForgetHighlight();
    GetState<BoardMoveCell>()->DropInFlight();
    GetState<BoardProcessData>()->DropInFlight();
}

void BoardScript::RestartTurnCycle()
{
    nextState.reset();
    onExit = false;
    ChangeState<BoardProcessData>();
}

void BoardScript::SaveData()
{
    // Before the first frame the record still holds what was loaded.
    if (!IsBuilt())
        return;
    DataManager* data = DataManager::instance();
    const std::int32_t score = GetScoreToSave();
    if (isFinishedGame) {
        data->CalcHightScore(score);
        data->ResetData();
        return;
    }
    PlayerData& record = data->playerData();
    record.currScore = score;
    record.dataCell = GetDataCell();
    data->CalcHightScore(score);
    data->SaveData();
}

void BoardScript::SaveSettledTurn()
{
    DataManager* data = DataManager::instance();
    PlayerData& record = data->playerData();
    const std::int32_t score = GetScoreToSave();
    // The high score a turn reaches is kept at once; it is reported to the
    // leaderboard when the game pauses or ends, as before, not after every turn.
    record.hightScore = std::max(record.hightScore, score);
    if (isFinishedGame) {
        record.currScore = 0;
        record.dataCell.reset();
    } else {
        record.currScore = score;
        record.dataCell = GetDataCell();
    }
    ++settledTurns;
    data->SaveDataInBackground();
}

serialization::Int32Grid BoardScript::GetDataCell() const
{
    serialization::Int32Grid dataCell(nodes.GetLength(0), nodes.GetLength(1));
    for (std::int32_t row = 0; row < nodes.GetLength(0); ++row)
        for (std::int32_t column = 0; column < nodes.GetLength(1); ++column)
            dataCell(row, column) = GetNodeScript(row, column)->Value();
    GetState<BoardMoveCell>()->LandInFlight(dataCell);
    GetState<BoardProcessData>()->LandInFlight(dataCell);
    return dataCell;
}

std::int32_t BoardScript::GetScoreToSave() const
{
    const std::int32_t score = scoreController ? scoreController->GetCurrScore() : 0;
    return score + GetState<BoardProcessData>()->InFlightScore();
}
