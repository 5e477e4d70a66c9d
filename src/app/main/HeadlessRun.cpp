/*
 * Plays one run without a window and turns its outcome into an exit status: 2 for a script that
 * cannot be read or fails, 1 for a failed save, 0 otherwise, with a soak run's report choosing its
 * own. In each turn of the loop the script, autoplay and soak drivers act first, then the input is
 * fed and the session steps once. The session leaves before its summary is printed, so the leaving
 * save is behind the results.
 */
#include "app/main/HeadlessRun.h"

#include "app/drivers/AutoplayDriver.h"
#include "app/main/GameSession.h"
#include "app/drivers/PlayerHand.h"
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptPlayer.h"
#include "app/drivers/SoakDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/render/ScreenCapture.h"

namespace {
// Longest autoplayed game before the run gives up (about 14 hours of play at 60 fps).
constexpr long autoplayFrameLimit = 3'000'000;
}

int RunHeadless(const CommandLine& options, std::ostream& out, std::ostream& err, engine::Backend* renderer)
{
    // Read before the backend and session exist, so an unreadable script ends the run with no game
    // started.
    std::vector<ScriptCommand> commands;
    if (!options.scriptFile.empty()) {
        auto script = ScriptCommand::ReadScript(options.scriptFile);
        if (!script) {
            err << "ombrel: " << script.ErrorText() << "\n";
            return 2;
        }
        commands = std::move(script).Value();
    }

    engine::HeadlessBackend backend = renderer ? engine::HeadlessBackend(*renderer) : engine::HeadlessBackend();
    GameSession session(backend, options);
    PlayerHand input(backend);
    ScriptPlayer script(std::move(commands), input, options.dt);
    AutoplayDriver autoplay(input, options.seed.value_or(1));
    std::optional<SoakDriver> soak;
    if (options.soakGames)
        soak.emplace(session, backend, input, *options.soakGames, options.seed.value_or(1), options.dt);
    const bool scripted = !options.scriptFile.empty();
    // An explicit frame count wins over everything: 10 frames with a script stop after 10 even if
    // lines remain. A script or soak alone gives -1, no limit, and a run with none of these gets 0
    // and steps no frame here.
    const long limit = options.frames.value_or(options.autoplay ? autoplayFrameLimit : (scripted || soak ? -1 : 0));

    while (limit < 0 || session.frames() < limit) {
        if (scripted && !script.Advance())
            break;
        if (options.autoplay && !autoplay.Advance())
            break;
        if (soak && !soak->Advance())
            break;
        input.Feed();
        session.Step(soak ? soak->frameDuration() : options.dt);
        if (session.engine().quitRequested())
            break;
    }
    // A false Advance only ends the loop; the failure text tells a bad line from an ordinary end.
    if (!script.failure().empty()) {
        // The game ran up to the bad line: it leaves as any run does, but the run failed.
        session.Leave();
        err << "ombrel: " << options.scriptFile << ": " << script.failure() << "\n";
        return 2;
    }
    if (!options.screenshotFile.empty()) {
        // The capture is requested first and the extra step follows it, even when the frame limit
        // is already reached.
        engine::ScreenCapture::CaptureScreenshot(options.screenshotFile);
        session.Step(options.dt);
    }
    session.Leave();
    if (soak)
        return soak->Report(session.SummaryJson(), out, err);
    out << session.SummaryJson() << "\n";
    if (session.LastSaveFailed()) {
        err << "ombrel: the game could not be saved when it ended (see the error lines above)\n";
        return 1;
    }
    return 0;
}
