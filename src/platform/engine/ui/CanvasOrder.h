#pragma once

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

#include <vector>

namespace engine {

class Canvas;

// The screen-space UI in drawing order, back to front: the root canvases (those
// inside no other canvas) by sortingOrder, then creation, each walked depth first.
class CanvasOrder {
public:
    // Fills out with the active root canvases; reuses its storage.
    static void Collect(std::vector<Canvas*>& out);

    // Calls visit on the object and its active descendants, parents before children,
    // leaving out those on their way to destruction.
    template <class Visit>
    static void ForEachActiveObject(GameObject& object, Visit&& visit)
    {
        if (!object.activeInHierarchy() || object.destroyRequested())
            return;
        visit(object);
        const Transform* transform = object.transform();
        for (int i = 0; i < transform->childCount(); ++i)
            ForEachActiveObject(*transform->GetChild(i)->gameObject(), visit);
    }
};

}
