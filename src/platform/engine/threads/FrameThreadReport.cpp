/*
 * Turns an error reporter into a callback for finished work, fixing the dispatcher when the
 * callback is made.
 */
#include "platform/engine/threads/FrameThreadReport.h"

#include "platform/engine/loop/Engine.h"

namespace engine {

std::function<void(const io::Result<void>& outcome)> ReportErrorOnFrameThread(
    std::function<void(const std::string& error)> report)
{
    const Engine* running = Engine::TryCurrent();
    return [dispatcher = running ? running->dispatcher() : MainThreadDispatcher{},
               report = std::move(report)](const io::Result<void>& outcome) {
        if (outcome)
            return;
        const std::string error = outcome.ErrorText();
        // Post also fails once the engine has ended; reporting here keeps the error from being
        // lost.
        if (!dispatcher.Post([report, error] { report(error); }))
            report(error);
    };
}

}
