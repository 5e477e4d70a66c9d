#pragma once

#include "platform/engine/render/Camera.h"

namespace ZentikCore::Extensions {

// Sizes of the area a camera shows: world units for GetWidth/GetHeight, pixels
// for the pixel forms. Without a camera argument, the main camera; its absence
// is an error (std::logic_error).
class ScreenUtils {
public:
    // Twice the orthographic half-height.
    static float GetHeight();
    static float GetWidth();
    static float GetHeight(const engine::Camera& camera);
    static float GetWidth(const engine::Camera& camera);
    static float GetPixelHeight();
    // The aspect ratio times the pixel height, not the camera's pixel width.
    static float GetPixelWidth();

private:
    static const engine::Camera& MainCamera();
};

}
