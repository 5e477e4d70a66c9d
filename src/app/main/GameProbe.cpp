/*
 * Answers questions about the running screen by looking up the current engine's objects anew on
 * each call; nothing is kept between calls. The board questions go through Board, so until the
 * grid is built they give false, zeros or a default point.
 */
#include "app/main/GameProbe.h"

#include "board/BoardInputData.h"
#include "board/BoardScript.h"
#include "board/NodeScript.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Transform.h"
#include "board/NumberStep.h"
#include "board/TutorialsScript.h"

using Ombrel::Scripts::Tutorials::TutorialsScript;

BoardScript* GameProbe::Board()
{
    BoardScript* board = engine::Engine::Current().FindObjectOfType<BoardScript>();
    return board && board->IsBuilt() ? board : nullptr;
}

// Not the opposite of GameOver: without a built board both are false.
bool GameProbe::WaitsForInput()
{
    BoardScript* board = Board();
    return board && board->IsCurrentState<BoardInputData>() && !board->isFinishedGame;
}

bool GameProbe::GameOver()
{
    BoardScript* board = Board();
    return board && board->isFinishedGame;
}

MoveChooser::Grid GameProbe::Values()
{
    MoveChooser::Grid grid{};
    if (BoardScript* board = Board())
        for (int r = 0; r < MoveChooser::rows; ++r)
            for (int c = 0; c < MoveChooser::columns; ++c)
                grid[r][c] = board->GetNodeByIndex(Index(r, c))->Value();
    return grid;
}

engine::Vector2 GameProbe::CellOnScreen(int row, int column)
{
    BoardScript* board = Board();
    engine::Camera* camera = engine::Camera::main();
    if (!board || !camera)
        return {};
    return BoardScript::cellLayout.ScreenPoint({row, column}, *board->transform(), *camera);
}

bool GameProbe::TutorialShowing()
{
    return engine::Engine::Current().FindObjectOfType<TutorialsScript>() && TutorialsScript::IsShowing();
}

// The shared body of TutorialStart and TutorialEnd. TutorialShowing comes first because it
// confirms that a tutorial object exists before instance() is used. The result is none when the
// tutorial is hidden, has no current step, or its step leaves the wanted cell unset.
static std::optional<MoveChooser::Cell> StepCell(bool start)
{
    if (!GameProbe::TutorialShowing())
        return std::nullopt;
    const auto step = TutorialsScript::instance()->GetNumberStep();
    if (!step)
        return std::nullopt;
    const std::optional<Index>& index = start ? step->startIndex : step->endIndex;
    if (!index)
        return std::nullopt;
    return MoveChooser::Cell{index->X, index->Y};
}

std::optional<MoveChooser::Cell> GameProbe::TutorialStart() { return StepCell(true); }
std::optional<MoveChooser::Cell> GameProbe::TutorialEnd() { return StepCell(false); }
