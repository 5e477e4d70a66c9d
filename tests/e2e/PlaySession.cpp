/*
 * Plays the real game in step with a scripted hand: a frame first feeds the hand's input and then
 * steps the session by dt. Gestures are given in board cells, turned into screen points, and run
 * until the hand is no longer busy. They return without waiting for the board, so a caller runs
 * SettleUntilInput before reading values that a move changes.
 */
#include "e2e/PlaySession.h"

#include "app/main/GameProbe.h"
#include "app/script/ScriptPlayer.h"


namespace {

CommandLine Options(const std::filesystem::path& dataDir, unsigned seed, const std::string& scene)
{
    // Runs while the session's constructor arguments are evaluated, so the echo is already off
    // when the session is built.
    engine::Debug::SetEcho(false);
    CommandLine options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.seed = seed;
    options.scene = scene;
    return options;
}

}

PlaySession::PlaySession(const std::filesystem::path& dataDir, unsigned seed, const std::string& scene)
    : session(backend, Options(dataDir, seed, scene)), input(backend)
{
}

void PlaySession::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // Fed before the step, so the step sees this frame's input.
        input.Feed();
        session.Step(dt);
    }
}

void PlaySession::RunInput()
{
    while (input.busy())
        Frames(1);
}

void PlaySession::SettleUntilInput(int frameLimit)
{
    for (int i = 0; i < frameLimit && !GameProbe::WaitsForInput(); ++i)
        Frames(1);
}

void PlaySession::Tap(int row, int column)
{
    input.Tap(GameProbe::CellOnScreen(row, column));
    RunInput();
}

void PlaySession::Drag(int fromRow, int fromColumn, int toRow, int toColumn)
{
    input.Drag(GameProbe::CellOnScreen(fromRow, fromColumn), GameProbe::CellOnScreen(toRow, toColumn));
    RunInput();
}

int PlaySession::Value(int row, int column) const { return GameProbe::Values()[row][column]; }

std::string PlaySession::PlayScript(const std::string& lines)
{
    auto commands = ScriptCommand::ParseScript(lines);
    if (!commands)
        return commands.ErrorText();
    ScriptPlayer player(std::move(commands).Value(), input, dt);
    // A bound, so that a script that never ends fails rather than hangs.
    for (int frame = 0; frame < 100000 && !session.engine().quitRequested() && player.Advance(); ++frame)
        Frames(1);
    return player.failure();
}
