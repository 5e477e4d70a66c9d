#pragma once

#include "core/ToastScript.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <string>

namespace content {

// The pieces the screens' canvases are built of. Pieces added under a template (an
// asset) are parts of that template.
class UiElements {
public:
    // A UI object of that size, anchored at one point of its parent and placed
    // relative to it (canvas units).
    static engine::GameObject* Add(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
        engine::Vector2 position, engine::Vector2 size);
    // A label filling its parent.
    static engine::Text* AddFillingText(engine::GameObject* parent, const std::string& value, int fontSize,
        engine::Color color);
    // A panel drawn sliced from the rounded panel picture, tinted with the colour
    // and opaque whatever its alpha, so that nothing behind shows through.
    static engine::Image* AddPanel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
        engine::Vector2 position, engine::Vector2 size, engine::Color color);
    // A panel button with a label in the dark ink.
    static engine::Button* AddTextButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
        engine::Vector2 position, engine::Vector2 size, const std::string& label, engine::Color color);
    // A round button of that diameter with an icon on it, the icon a child "Icon"
    // that lets clicks through to the button.
    static engine::Button* AddIconButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
        engine::Vector2 position, float diameter, std::shared_ptr<const engine::Sprite> icon, engine::Color color);
    // The icon image of a button made by AddIconButton.
    static engine::Image* IconOf(engine::Button* button);
    // A full-size layer over its parent that takes every click behind it.
    static engine::Image* AddBackdrop(engine::Transform* parent, const std::string& name, engine::Color color);
    // The screen's toast near the bottom of the canvas, hidden until shown.
    static ToastScript* AddToast(engine::Transform* canvas);

    // The screens' shared colours.
    static engine::Color Ink();
    static engine::Color Accent();
};

}
