#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// An orthographic camera looking down the z axis. Screen points are pixels with
// the origin at the bottom-left corner (as Input reports them); the camera fills
// the whole screen.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    // The enabled camera of the object tagged "MainCamera" that was created first, or none.
    static Camera* main();

    float orthographicSize = 5; // half of the visible world height
    Color backgroundColor = Color::black();
    int depth = 0;

    float aspect() const; // screen width / height
    int pixelWidth() const;
    int pixelHeight() const;
    // Screen pixels per world unit (the same on both axes).
    float pixelsPerUnit() const;

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};

}
