/*
 * Lays a UI rectangle out as a segment between two world positions. Awake fetches the rectangle,
 * Start runs the first layout from the two end references, and setPoint repeats it for given
 * positions. Length is measured in screen space through the main camera, while angle and centre
 * come from the world positions.
 */
#include "core/geometry/LineRectScript.h"

#include "core/geometry/SegmentAngle.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/math/Vector2.h"

#include <stdexcept>

using engine::Vector3;

void LineRectScript::Awake() { _rectTransform = GetComponent<engine::RectTransform>(); }

void LineRectScript::Start() { updateValue(); }

void LineRectScript::updateValue()
{
    // With either end missing the rectangle keeps its present layout; no error is raised.
    if (!pointFrom || !pointTo)
        return;
    setPoint(pointFrom->position(), pointTo->position());
}

void LineRectScript::setPoint(const Vector3& _from, const Vector3& _to)
{
    // Size goes first because it is the step that checks the camera and rectangle: if it throws,
    // rotation and position are still untouched.
    updateSize(_from, _to);
    updateAngle(_from, _to);
    updatePosition(_from, _to);
}

void LineRectScript::updateSize(const Vector3& _from, const Vector3& _to)
{
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        throw std::logic_error("[LineRectScript] There is no main camera to measure " + name());
    if (!_rectTransform)
        throw std::logic_error("[LineRectScript] " + name() + " is not a UI rectangle");
    const engine::Vector2 screenFrom(camera->WorldToScreenPoint(_from));
    const engine::Vector2 screenTo(camera->WorldToScreenPoint(_to));
    _rectTransform->sizeDelta = {engine::Vector2::Distance(screenFrom, screenTo), width};
}

void LineRectScript::updateAngle(const Vector3& _from, const Vector3& _to)
{
    // Only the z angle is replaced; any tilt about x and y is kept.
    const Vector3 euler = transform()->eulerAngles();
    transform()->SetEulerAngles({euler.x, euler.y, SegmentAngle(_from, _to)});
}

void LineRectScript::updatePosition(const Vector3& _from, const Vector3& _to)
{
    transform()->SetPosition((_from + _to) / 2);
}
