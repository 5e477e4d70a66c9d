/*
 * Plays parsed commands through a PlayerHand, one after another. Advance issues commands until one
 * leaves the hand busy, and returns false once the list has ended, a quit is reached or Fail has
 * stored a reason and set quit_.
 */
#include "app/script/ScriptPlayer.h"

#include "app/main/GameProbe.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/render/ScreenCapture.h"

#include <cmath>

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, PlayerHand& input, double dt)
    : commands_(std::move(commands)), input_(input), dt_(dt), check_(input.backend())
{
}

namespace {
// A screen builds its board on its first frame; a tap waits that long for it, and a
// little longer, before it gives up.
constexpr long framesToWaitForBoard = 30;
}

void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& reason)
{
    failure_ = "line " + std::to_string(command.line) + ": " + reason;
    quit_ = true;
}

bool ScriptPlayer::Advance()
{
    while (!input_.busy()) {
        if (next_ >= commands_.size() || quit_)
            return false;
        const ScriptCommand& c = commands_[next_];
        using Kind = ScriptCommand::Kind;
        // Checked before next_ moves on, so the same command is tried again after one idle frame.
        // The counter is raised before the test: 30 tries wait and the 31st fails.
        if ((c.kind == Kind::Tap || c.kind == Kind::Drag) && !GameProbe::Board()) {
            if (++waitedForBoard_ > framesToWaitForBoard) {
                Fail(c, "no board to play on (the screen is '" + engine::Engine::Current().activeSceneName() + "')");
                return false;
            }
            input_.Idle(1);
            return true;
        }
        waitedForBoard_ = 0;
        ++next_;
        switch (c.kind) {
        case Kind::Tap: input_.Tap(GameProbe::CellOnScreen(c.row, c.column)); break;
        case Kind::Drag:
            input_.Drag(GameProbe::CellOnScreen(c.row, c.column), GameProbe::CellOnScreen(c.toRow, c.toColumn));
            break;
        case Kind::TapXY: input_.Tap({c.x, c.y}); break;
        case Kind::Click:
            if (const std::string refused = input_.Click(c.name); !refused.empty()) {
                Fail(c, refused);
                return false;
            }
            break;
        // Rounds up to whole frames: 0.25 s at a dt of 0.1 gives 3. The 1e-9 keeps a quotient that
        // rounding has left just above a whole number, such as 3.0000000000000004, from adding a
        // fourth frame.
        case Kind::Wait: input_.Idle(static_cast<long>(std::ceil(c.seconds / dt_ - 1e-9))); break;
        case Kind::Frames: input_.Idle(c.frames); break;
        case Kind::Pause: input_.Pause(true); break;
        case Kind::Resume: input_.Pause(false); break;
        case Kind::Key: input_.Key(c.key, c.modifier); break;
        case Kind::Expect:
            if (const std::string failure = check_.Failure(c); !failure.empty()) {
                Fail(c, failure);
                return false;
            }
            break;
        case Kind::Screenshot:
            engine::ScreenCapture::CaptureScreenshot(c.file);
            // Holds back the next command for a frame after the capture is asked for.
            input_.Idle(1);
            break;
        case Kind::Quit: quit_ = true; return false;
        }
    }
    return true;
}
