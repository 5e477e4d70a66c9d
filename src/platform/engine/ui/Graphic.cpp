/*
 * Tests whether a screen point hits a UI element by moving the point into the element's local
 * space and comparing it with the rectangle there.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Graphic::ContainsScreenPoint(float x, float y) const
{
    const RectTransform* rect = rectTransform();
    if (!rect)
        return false;
    // A rectangle scaled to nothing (a popup growing from zero) covers no point.
    const Vector3 scale = rect->lossyScale();
    if (scale.x == 0 || scale.y == 0)
        return false;
    const Vector3 local = rect->InverseTransformPoint(Vector3(x, y, rect->position().z));
    const Vector2 size = rect->rectSize();
    // The local origin is the pivot: a pivot of 0.5 and a width of 100 put the edges at -50 and
    // 50, and both edges count as inside.
    const float left = -rect->pivot.x * size.x;
    const float bottom = -rect->pivot.y * size.y;
    return local.x >= left && local.x <= left + size.x && local.y >= bottom && local.y <= bottom + size.y;
}

}
