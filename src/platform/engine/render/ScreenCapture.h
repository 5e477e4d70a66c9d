#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes the screen as a PNG file once the current frame has been drawn. The
// completion, when given, is called at the start of the next frame with whether
// the file was written (a failure is logged as well); it is dropped if the engine
// ends first.
class ScreenCapture {
public:
    static void CaptureScreenshot(const std::string& path, std::function<void(bool written)> onDone = {});
};

}
