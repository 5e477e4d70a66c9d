/*
 * Finds the main camera and converts between screen pixels and world units. Both conversions
 * measure from the camera's position, which sits at the screen's centre, and share one scale from
 * pixelsPerUnit(); the camera's rotation plays no part.
 */
#include "platform/engine/render/Camera.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

Camera* Camera::main()
{
    for (Component* component : Engine::Current().components())
        if (auto* camera = dynamic_cast<Camera*>(component);
            camera && camera->isActiveAndEnabled() && camera->gameObject()->tag == "MainCamera")
            return camera;
    return nullptr;
}

int Camera::pixelWidth() const { return Engine::Current().backend().screenWidth(); }

int Camera::pixelHeight() const { return Engine::Current().backend().screenHeight(); }

float Camera::aspect() const
{
    const int height = pixelHeight();
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

float Camera::pixelsPerUnit() const
{
    // The height shows twice orthographicSize: 1080 pixels at size 5 give 108 pixels per unit. A
    // size of 0 or less gives 0, which ScreenToWorldPoint checks before dividing.
    return orthographicSize > 0 ? static_cast<float>(pixelHeight()) / (2 * orthographicSize) : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    const float ppu = pixelsPerUnit();
    const float unitsPerPixel = ppu > 0 ? 1 / ppu : 0.0f;
    const Vector3 centre = transform()->position();
    // On a screen 1920 wide at 108 pixels per unit, x 1068 lies (1068 - 960) / 108 = 1 unit right
    // of the camera. The z of a screen point is its offset from the camera.
    return {centre.x + (screen.x - 0.5f * static_cast<float>(pixelWidth())) * unitsPerPixel,
        centre.y + (screen.y - 0.5f * static_cast<float>(pixelHeight())) * unitsPerPixel, centre.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    const float ppu = pixelsPerUnit();
    const Vector3 centre = transform()->position();
    return {(world.x - centre.x) * ppu + 0.5f * static_cast<float>(pixelWidth()),
        (world.y - centre.y) * ppu + 0.5f * static_cast<float>(pixelHeight()), world.z - centre.z};
}

}
