#pragma once

#include "platform/engine/objects/Transform.h"
#include "platform/engine/math/Vector2.h"

namespace engine {

// The transform of a UI element: a rectangle placed by anchors in its parent's
// rectangle. Units are canvas units; the canvas maps them to screen pixels.
class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    Vector2 anchorMin = {0.5f, 0.5f};
    Vector2 anchorMax = {0.5f, 0.5f};
    Vector2 pivot = {0.5f, 0.5f};
    Vector2 sizeDelta = {100, 100};

    // Position of the pivot relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // Size of the rectangle in its own units.
    Vector2 rectSize() const;

    // Keeps this element and its descendants where their anchors put them after the
    // parent's rectangle changed size (the UI system calls it every frame).
    void KeepAnchored();

private:
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    Vector2 Reference() const;

    // The anchors' reference point when the position was last set or kept.
    Vector2 lastReference_;
};

}
