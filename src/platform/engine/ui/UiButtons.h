#pragma once

#include "platform/engine/render/DrawList.h"
#include "platform/engine/math/Vector2.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The screen-space UI's clickable elements (objects with a Button or a Toggle) as a
// keyboard or a script finds them. Screen points here are pixels from the top-left.
class UiButtons {
public:
    // The element's rectangle on the screen: none unless it is active under an active
    // canvas, has an area and lies at least partly on the screen.
    static std::optional<ScreenBox> BoxOnScreen(const GameObject& object);
    static Vector2 Centre(const ScreenBox& box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

    // The active button or toggle of that name with a box on the screen, the topmost
    // when several have the name; none without one.
    static GameObject* FindShown(std::string_view name);

    // Whether the keyboard may focus the element: an interactable button or toggle,
    // drawn (something of it has colour), with its centre on the screen and not covered
    // there, so that a press at its centre clicks it.
    static bool Focusable(const GameObject& object);
    // The focusable elements in reading order: top to bottom, and left to right within
    // a row (elements whose centres lie within the height of the row's first one).
    static void CollectFocusable(std::vector<GameObject*>& out);
};

}
