#pragma once

#include "platform/io/Result.h"

#include <functional>
#include <string>

namespace engine {

// For work that ends on another thread (a background write): a callable that passes
// the error of a failed outcome to `report` on the frame thread of the engine running
// when it was made, in its next frame, where the log's listeners live. With no engine
// running it reports at once, on the thread that ends the work (the log takes lines
// from any thread). An outcome that went well reports nothing.
std::function<void(const io::Result<void>& outcome)> ReportErrorOnFrameThread(
    std::function<void(const std::string& error)> report);

}
