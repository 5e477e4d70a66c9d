/*
 * Passes the request to the current engine, moving the completion along with it.
 */
#include "platform/engine/render/ScreenCapture.h"

#include "platform/engine/loop/Engine.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path, std::function<void(bool written)> onDone)
{
    Engine::Current().RequestScreenCapture(path, std::move(onDone));
}

}
