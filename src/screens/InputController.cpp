/*
 * Each frame the first touch is turned into a world point, and its phase picks Press, Drag or
 * Release. pointStart carries the press from frame to frame: Press sets it and Release zeroes it.
 * While it is zero, moves and ends are ignored, so a touch that begins over the UI starts nothing.
 */
#include "screens/InputController.h"

#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics2D.h"

bool InputController::OverCollider(const engine::Vector3& position)
{
    return engine::Physics2D::OverlapPointNonAlloc(engine::Vector2(position.x, position.y), results) > 0;
}

void InputController::Update()
{
    if (engine::Input::touchCount() <= 0 || !_camera)
        return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // The first touch is the primary pointer.
    engine::Vector3 point = _camera->ScreenToWorldPoint(engine::Vector3(touch.position.x, touch.position.y, 0));
    point.z = 0;
    if (touch.phase == engine::TouchPhase::Began && !engine::EventSystem::IsPointerOverGameObject(touch.fingerId))
        Press(point);
    else if (touch.phase == engine::TouchPhase::Moved && HasPress())
        Drag(point);
    else if (touch.phase == engine::TouchPhase::Ended && HasPress())
        Release(point);
}

void InputController::Press(const engine::Vector3& point)
{
    pointStart = point;
    if (doMouseDown)
        doMouseDown(point);
}

void InputController::Drag(const engine::Vector3& point)
{
    // A repeated point is dropped here and the start point below: after a press at (1, 1), moves
    // to (2, 1), (2, 1) and (1, 1) call doMouseDrag once.
    if (point == pointDrag)
        return;
    pointDrag = point;
    if (!(point == pointStart) && doMouseDrag)
        doMouseDrag(pointStart, pointDrag);
}

void InputController::Release(const engine::Vector3& point)
{
    // Cleared before the handler runs, so code called from it already finds no press.
    pointStart = engine::Vector3::zero();
    if (doMouseUp) {
        pointEnd = point;
        doMouseUp(point);
    }
}

bool InputController::HasPress() const { return pointStart.x != 0 || pointStart.y != 0 || pointStart.z != 0; }
