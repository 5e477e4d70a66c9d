/*
 * Derives a rectangle's size and its anchors' reference point from the parent, and shifts the
 * element when that point moves. Both are worked out afresh on each call, climbing through the
 * parents for sizes; only lastReference_ is stored, as the base that KeepAnchored measures the
 * shift from.
 */
#include "platform/engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransform::ParentSize() const
{
    const auto* rect = dynamic_cast<const RectTransform*>(parent());
    return rect ? rect->rectSize() : Vector2();
}

Vector2 RectTransform::ParentPivot() const
{
    const auto* rect = dynamic_cast<const RectTransform*>(parent());
    return rect ? rect->pivot : Vector2(0.5f, 0.5f);
}

Vector2 RectTransform::rectSize() const
{
    const Vector2 parentSize = ParentSize();
    // Equal anchors leave sizeDelta as the size. Anchors at 0 and 1 in a parent 800 wide with a
    // sizeDelta of -20 give 780.
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x,
        sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y};
}

// The anchors' reference point, in the parent's local space (origin at its pivot).
static Vector2 AnchorReference(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 parentSize, Vector2 parentPivot)
{
    const Vector2 anchor(anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
        anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    // With both anchors at 1, a parent 200 wide and its pivot at 0.5, x is (1 - 0.5) * 200 = 100,
    // the parent's right edge.
    return {(anchor.x - parentPivot.x) * parentSize.x, (anchor.y - parentPivot.y) * parentSize.y};
}

Vector2 RectTransform::Reference() const
{
    return AnchorReference(anchorMin, anchorMax, pivot, ParentSize(), ParentPivot());
}

Vector2 RectTransform::anchoredPosition() const { return Vector2(localPosition) - Reference(); }

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    lastReference_ = Reference();
    localPosition = Vector3(value.x + lastReference_.x, value.y + lastReference_.y, localPosition.z);
}

void RectTransform::KeepAnchored()
{
    const Vector2 reference = Reference();
    if (!(reference == lastReference_)) {
        // Adding only the shift preserves changes made directly to localPosition.
        localPosition.x += reference.x - lastReference_.x;
        localPosition.y += reference.y - lastReference_.y;
        lastReference_ = reference;
    }
    // The children are visited even when this element stayed put, since its size can change
    // without moving its own reference point.
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i)))
            child->KeepAnchored();
}

}
