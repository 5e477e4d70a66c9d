/*
 * Gathers the canvases to draw by scanning the engine's components, keeping the list sorted as it
 * grows.
 */
#include "platform/engine/ui/CanvasOrder.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/loop/Engine.h"

#include <algorithm>

namespace engine {

namespace {

bool IsRoot(const Canvas& canvas)
{
    // Starts at the parent, so a canvas does not count as its own outer one; a disabled outer
    // canvas does not count either.
    for (const Transform* t = canvas.transform()->parent(); t; t = t->parent())
        if (const auto* outer = t->GetComponent<Canvas>(); outer && outer->enabled)
            return false;
    return true;
}

}

void CanvasOrder::Collect(std::vector<Canvas*>& out)
{
    out.clear();
    // With orders 0 and 5 in place, another 0 lands between them.
    const auto earlier = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
    // Inserting after equal orders keeps creation order among them, without a sort buffer.
    for (Component* component : Engine::Current().components())
        if (auto* canvas = dynamic_cast<Canvas*>(component);
            canvas && canvas->isActiveAndEnabled() && !canvas->destroyPending() && IsRoot(*canvas))
            out.insert(std::upper_bound(out.begin(), out.end(), canvas, earlier), canvas);
}

}
