#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Vector2.h"

#include <string>

namespace content {

// The pieces the screens' canvases are built of.
class UiElements {
public:
    // A UI object of that size, anchored at one point of its parent and placed
    // relative to it (canvas units).
    static engine::GameObject* Add(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
        engine::Vector2 position, engine::Vector2 size);
    // A label filling its parent.
    static engine::Text* AddFillingText(engine::GameObject* parent, const std::string& value, int fontSize,
        engine::Color color);
};

}
