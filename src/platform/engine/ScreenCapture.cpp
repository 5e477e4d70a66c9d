/*
 * Passes the path on to the current engine as a request.
 */
#include "platform/engine/ScreenCapture.h"

#include "platform/engine/Engine.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path) { Engine::Current().RequestScreenCapture(path); }

}
