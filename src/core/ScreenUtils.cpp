/*
 * Derives a camera's visible area from its orthographic half-height and aspect ratio, so the sizes
 * are meaningful for an orthographic camera. The forms without an argument fetch the main camera
 * through one helper, which throws instead of returning null.
 */
#include "core/ScreenUtils.h"

#include <stdexcept>

namespace ZentikCore::Extensions {

const engine::Camera& ScreenUtils::MainCamera()
{
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        throw std::logic_error("[ScreenUtils] There is no main camera");
    return *camera;
}

float ScreenUtils::GetHeight() { return GetHeight(MainCamera()); }
float ScreenUtils::GetWidth() { return GetWidth(MainCamera()); }
float ScreenUtils::GetHeight(const engine::Camera& camera) { return 2 * camera.orthographicSize; }
// A half-height of 5 and an aspect of 1.5 give a height of 10 and a width of 15.
float ScreenUtils::GetWidth(const engine::Camera& camera) { return camera.aspect() * GetHeight(camera); }
float ScreenUtils::GetPixelHeight() { return static_cast<float>(MainCamera().pixelHeight()); }

float ScreenUtils::GetPixelWidth()
{
    const engine::Camera& camera = MainCamera();
    return camera.aspect() * static_cast<float>(camera.pixelHeight());
}

}
