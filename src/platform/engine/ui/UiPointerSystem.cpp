/*
 * Turns touches or the mouse into clicks on buttons and toggles. Each frame places the canvases
 * first, so that hits are tested against current rectangles. A press then records its click target
 * under the pointer's id, and the release clicks only if it lands on the same target. RaycastAt
 * and PlaceCanvases share canvases_ as a working list and have it collected anew before each walk.
 */
#include "platform/engine/ui/UiPointerSystem.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasOrder.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

namespace {

// The mouse shares presses_ with the fingers, so this id has to differ from their fingerId values.
constexpr int mousePointer = -1;

// What takes a click on the object: an interactable Button first, else a Toggle.
Button* ClickableButton(const GameObject& object)
{
    auto* button = object.GetComponent<Button>();
    const bool clickable = button && button->interactable && button->isActiveAndEnabled() && !button->destroyPending();
    return clickable ? button : nullptr;
}

Toggle* ClickableToggle(const GameObject& object)
{
    auto* toggle = object.GetComponent<Toggle>();
    const bool clickable = toggle && toggle->interactable && toggle->isActiveAndEnabled() && !toggle->destroyPending();
    return clickable ? toggle : nullptr;
}

// The nearest ancestor-or-self of the hit object that takes clicks, or none.
GameObject* ClickTarget(GameObject* hit)
{
    // A hit on a label inside a button climbs to the button. A non-interactable button is passed
    // over, and the climb goes on to its ancestors.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (ClickableButton(*t->gameObject()) || ClickableToggle(*t->gameObject()))
            return t->gameObject();
    return nullptr;
}

void Click(GameObject& target)
{
    // A standard exception from a listener is logged and ends here, so the frame's remaining
    // touches are still handled.
    try {
        if (Button* button = ClickableButton(target))
            button->onClick.Invoke();
        else if (Toggle* toggle = ClickableToggle(target))
            toggle->SetIsOn(!toggle->isOn());
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

}

UiPointerSystem::UiPointerSystem()
{
    canvases_.reserve(16);
    presses_.reserve(8);
}

GameObject* UiPointerSystem::RaycastAt(Vector2 screenPoint)
{
    CanvasOrder::Collect(canvases_);
    // Later matches overwrite hit, so the walk runs to its end and the object drawn last wins.
    // Graphics with raycastTarget off let the point through to what lies beneath.
    GameObject* hit = nullptr;
    for (const Canvas* canvas : canvases_)
        CanvasOrder::ForEachActiveObject(*canvas->gameObject(), [&](GameObject& object) {
            for (const auto& component : object.components())
                if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->IsAlive() &&
                    graphic->enabled && !graphic->destroyRequested() && graphic->raycastTarget &&
                    graphic->ContainsScreenPoint(screenPoint.x, screenPoint.y))
                    hit = &object;
        });
    return hit;
}

GameObject* UiPointerSystem::ClickTargetAt(Vector2 screenPoint) { return ClickTarget(RaycastAt(screenPoint)); }

void UiPointerSystem::PlaceCanvases()
{
    CanvasOrder::Collect(canvases_);
    for (Canvas* canvas : canvases_) {
        // The canvas is fitted before KeepAnchored runs, because the elements below take their
        // reference points from its rectangle.
        canvas->FitToScreen();
        if (auto* rect = dynamic_cast<RectTransform*>(canvas->transform()))
            rect->KeepAnchored();
    }
}

void UiPointerSystem::BeforeUpdate()
{
    PlaceCanvases();

    const InputFrame& input = Engine::Current().input();
    if (!input.touches().empty()) {
        for (const Touch& touch : input.touches()) {
            if (touch.phase == TouchPhase::Began)
                PointerDown(touch.fingerId, touch.position);
            else if (touch.phase == TouchPhase::Ended)
                PointerUp(touch.fingerId, touch.position);
            else if (touch.phase == TouchPhase::Canceled)
                PointerCancel(touch.fingerId);
        }
        // The mouse is not read in a frame with touches; where a touch is also reported as a mouse
        // press, reading both would handle it twice.
        return;
    }
    const Vector2 mouse(input.mousePosition());
    if (input.MouseDown(0))
        PointerDown(mousePointer, mouse);
    if (input.MouseUp(0))
        PointerUp(mousePointer, mouse);
}

void UiPointerSystem::PointerDown(int pointerId, Vector2 position)
{
    // Dropping an older press of this pointer keeps at most one entry per id, so PointerUp can
    // stop at the first match.
    PointerCancel(pointerId);
    if (GameObject* target = ClickTarget(RaycastAt(position)))
        presses_.push_back({pointerId, Ref<GameObject>(target)});
}

void UiPointerSystem::PointerUp(int pointerId, Vector2 position)
{
    const auto press = std::find_if(presses_.begin(), presses_.end(),
        [pointerId](const Press& p) { return p.pointerId == pointerId; });
    if (press == presses_.end())
        return;
    // Erasing the entry invalidates press, so the target is read first. The entry goes before the
    // click runs and also when the release misses.
    GameObject* pressed = press->target.Get();
    presses_.erase(press);
    // Sliding off the target and releasing elsewhere does not click it; sliding back before the
    // release does, since movement in between is not tracked.
    if (pressed && ClickTarget(RaycastAt(position)) == pressed)
        Click(*pressed);
}

void UiPointerSystem::PointerCancel(int pointerId)
{
    // A pointer without a recorded press is fine here: nothing matches and nothing is erased.
    std::erase_if(presses_, [pointerId](const Press& p) { return p.pointerId == pointerId; });
}

}
