#pragma once

#include <string>

namespace engine {

// Writes the screen as a PNG file once the current frame has been drawn.
class ScreenCapture {
public:
    static void CaptureScreenshot(const std::string& path);
};

}
