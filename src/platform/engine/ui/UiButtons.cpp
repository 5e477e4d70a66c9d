/*
 * Finds clickable UI elements and judges which of them a player could see and press. The searches
 * walk the canvases in drawing order through ForEachClickable, which places the canvases first so
 * that boxes are measured from current positions. BoxOnScreen projects a rectangle and rejects it
 * when too small or off the screen; Focusable adds a pointer test at the box's centre, and
 * CollectFocusable sorts what passes into rows. BoxOnScreen and Focusable called on their own use
 * the positions as they stand.
 */
#include "platform/engine/ui/UiButtons.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasOrder.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/render/ScreenMapping.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UiPointerSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Runs(const Component* component)
{
    return component && component->isActiveAndEnabled() && !component->destroyPending();
}

bool IsClickable(const GameObject& object)
{
    return Runs(object.GetComponent<Button>()) || Runs(object.GetComponent<Toggle>());
}

bool IsInteractable(const GameObject& object)
{
    const auto* button = object.GetComponent<Button>();
    // A running Button decides alone, even when it is not interactable; the Toggle counts only
    // without one.
    if (Runs(button))
        return button->interactable;
    const auto* toggle = object.GetComponent<Toggle>();
    return Runs(toggle) && toggle->interactable;
}

bool UnderActiveCanvas(const GameObject& object)
{
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        // Checked before the canvas test, so a requested destruction of the object, the canvas or
        // anything between them rules the element out.
        if (t->gameObject()->destroyRequested())
            return false;
        if (Runs(t->GetComponent<Canvas>()))
            return true;
    }
    return false;
}

// Whether the element or one of its active parts draws something a player can see.
bool IsDrawn(const GameObject& object)
{
    if (!object.activeInHierarchy() || object.destroyRequested())
        return false;
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        // A graphic without alpha, like a label without text, shows nothing, so the search goes on
        // to the other components and then the children. A clear click area with a visible label
        // below it therefore counts as drawn.
        if (!graphic || !graphic->IsAlive() || !graphic->enabled || graphic->destroyRequested() || graphic->color.a <= 0)
            continue;
        if (const auto* text = dynamic_cast<const Text*>(graphic); text && text->text.empty())
            continue;
        return true;
    }
    for (int i = 0; i < object.childCount(); ++i)
        if (IsDrawn(*object.child(i)))
            return true;
    return false;
}

float ScreenWidth() { return static_cast<float>(Engine::Current().backend().screenWidth()); }
float ScreenHeight() { return static_cast<float>(Engine::Current().backend().screenHeight()); }

// Calls visit on every active clickable element under the root canvases, in drawing order.
template <class Visit>
void ForEachClickable(Visit&& visit)
{
    Engine::Current().System<UiPointerSystem>().PlaceCanvases();
    // A local list is needed here: visit may reach ClickTargetAt through Focusable, and that
    // refills the pointer system's own canvases_ while this loop is still running.
    std::vector<Canvas*> canvases;
    CanvasOrder::Collect(canvases);
    for (Canvas* canvas : canvases)
        CanvasOrder::ForEachActiveObject(*canvas->gameObject(), [&visit](GameObject& object) {
            if (IsClickable(object))
                visit(object);
        });
}

}

std::optional<ScreenBox> UiButtons::BoxOnScreen(const GameObject& object)
{
    const auto* rect = dynamic_cast<const RectTransform*>(object.transform());
    if (!rect || !object.activeInHierarchy() || !UnderActiveCanvas(object))
        return std::nullopt;
    const Vector2 size = rect->rectSize();
    const float left = -rect->pivot.x * size.x;
    const float bottom = -rect->pivot.y * size.y;
    const ScreenMapping mapping(nullptr, ScreenHeight());
    DrawCommand corners;
    // All four corners are projected because two opposite ones would not give the extent of a
    // rotated rectangle.
    corners.corners[0] = mapping.ToScreen(rect->TransformPoint(Vector3(left, bottom, 0)));
    corners.corners[1] = mapping.ToScreen(rect->TransformPoint(Vector3(left + size.x, bottom, 0)));
    corners.corners[2] = mapping.ToScreen(rect->TransformPoint(Vector3(left + size.x, bottom + size.y, 0)));
    corners.corners[3] = mapping.ToScreen(rect->TransformPoint(Vector3(left, bottom + size.y, 0)));
    const ScreenBox box = corners.CornerBounds();
    // Less than a pixel either way (a popup growing from nothing) is no area.
    if (box.right - box.left < 1 || box.bottom - box.top < 1)
        return std::nullopt;
    if (box.right <= 0 || box.bottom <= 0 || box.left >= ScreenWidth() || box.top >= ScreenHeight())
        return std::nullopt;
    return box;
}

GameObject* UiButtons::FindShown(std::string_view name)
{
    GameObject* found = nullptr;
    ForEachClickable([&](GameObject& object) {
        // Each match replaces the one before, and the visits follow drawing order, so the last one
        // drawn is returned.
        if (object.name == name && BoxOnScreen(object))
            found = &object;
    });
    return found;
}

bool UiButtons::Focusable(const GameObject& object)
{
    if (!IsClickable(object) || !IsInteractable(object))
        return false;
    const auto box = BoxOnScreen(object);
    if (!box)
        return false;
    const Vector2 centre = Centre(*box);
    if (centre.x < 0 || centre.y < 0 || centre.x >= ScreenWidth() || centre.y >= ScreenHeight())
        return false;
    // Boxes count y from the top, the pointer system from the bottom: on a screen 600 high, a
    // centre at y 100 is asked for as 500.
    const Vector2 fromBottom(centre.x, ScreenHeight() - centre.y);
    // The hit may be on a child, as long as the click climbs to this object. A cover or a
    // clickable child at the centre gives a different target and fails the test.
    if (Engine::Current().System<UiPointerSystem>().ClickTargetAt(fromBottom) != &object)
        return false;
    return IsDrawn(object);
}

void UiButtons::CollectFocusable(std::vector<GameObject*>& out)
{
    struct Entry {
        GameObject* object;
        ScreenBox box;
    };
    std::vector<Entry> entries;
    ForEachClickable([&](GameObject& object) {
        // Focusable has just required a box for this object, so the optional can be dereferenced.
        if (Focusable(object))
            entries.push_back({&object, *BoxOnScreen(object)});
    });
    const auto centreY = [](const Entry& e) { return (e.box.top + e.box.bottom) / 2; };
    const auto centreX = [](const Entry& e) { return (e.box.left + e.box.right) / 2; };
    std::stable_sort(entries.begin(), entries.end(),
        [&](const Entry& a, const Entry& b) { return centreY(a) < centreY(b); });
    // Rows: each starts at the highest element left and takes those centred within its height.
    for (auto row = entries.begin(); row != entries.end();) {
        const ScreenBox& first = row->box;
        // With a first box from 100 to 140, centres at 120 and 135 join its row and one at 150
        // starts the next. The first element's centre is not below its own bottom, so end lies
        // past row and the loop advances.
        const auto end = std::find_if(row, entries.end(), [&](const Entry& e) { return centreY(e) > first.bottom; });
        // This sort may put another element into the slot that first refers to, so the row's end
        // must be found beforehand.
        std::stable_sort(row, end, [&](const Entry& a, const Entry& b) { return centreX(a) < centreX(b); });
        row = end;
    }
    out.clear();
    for (const Entry& entry : entries)
        out.push_back(entry.object);
}

}
