/*
 * Feeds a script to the input driver one command at a time. Advance does nothing while input is
 * still queued; otherwise it takes commands until one queues something, so a command that queues
 * nothing is followed by the next in the same call. It returns false at the end of the list, at a
 * quit, or when a button is not found, with the reason then in failure_.
 */
#include "app/ScriptPlayer.h"

#include "app/GameProbe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScreenCapture.h"
#include "platform/engine/UiButtons.h"

#include <cmath>

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, InputDriver& input, double dt)
    : commands_(std::move(commands)), input_(input), dt_(dt)
{
}

bool ScriptPlayer::Advance()
{
    while (!input_.busy()) {
        if (next_ >= commands_.size() || quit_)
            return false;
        const ScriptCommand& c = commands_[next_];
        using Kind = ScriptCommand::Kind;
        // This comes before next_ moves on, so the same command is tried again once the idle frame
        // has passed.
        if ((c.kind == Kind::Tap || c.kind == Kind::Drag) && !GameProbe::Board()) {
            input_.Idle(1); // the board builds itself on its first frame
            return true;
        }
        ++next_;
        switch (c.kind) {
        case Kind::Tap: input_.Tap(GameProbe::CellOnScreen(c.row, c.column)); break;
        case Kind::Drag:
            input_.Drag(GameProbe::CellOnScreen(c.row, c.column), GameProbe::CellOnScreen(c.toRow, c.toColumn));
            break;
        case Kind::TapXY: input_.Tap({c.x, c.y}); break;
        case Kind::Click: {
            const engine::GameObject* button = engine::UiButtons::FindShown(c.name);
            const auto box = button ? engine::UiButtons::BoxOnScreen(*button) : std::nullopt;
            if (!box) {
                failure_ = "line " + std::to_string(c.line) + ": no active, visible button named '" + c.name + "'";
                // Setting quit_ keeps later calls from going on with the rest of the script.
                quit_ = true;
                return false;
            }
            input_.Tap(engine::UiButtons::Centre(*box));
            break;
        }
        // Rounds up to whole frames: 0.11 seconds at 0.05 a frame is 2.2, so 3 frames. The small
        // subtraction keeps a quotient that rounding left a hair above 6 from becoming 7.
        case Kind::Wait: input_.Idle(static_cast<long>(std::ceil(c.seconds / dt_ - 1e-9))); break;
        case Kind::Frames: input_.Idle(c.frames); break;
        case Kind::Pause: input_.Pause(true); break;
        case Kind::Resume: input_.Pause(false); break;
        case Kind::KeyEscape: input_.KeyEscape(); break;
        case Kind::Screenshot:
            engine::ScreenCapture::CaptureScreenshot(c.file);
            // The queued frame ends the loop, so the next line waits until a frame has passed
            // after the request.
            input_.Idle(1);
            break;
        case Kind::Quit: quit_ = true; return false;
        }
    }
    return true;
}
