/*
 * Assembles the common UI pieces by layering small helpers. NewUI decides whether an object
 * belongs to the scene or to a template, Add places it at a single anchor, and the panel, button
 * and toast builders put images, text and scripts on top. Decorative children give up their
 * raycast target so that clicks reach the button or whatever lies beneath. The functions keep no
 * state of their own, and the objects they make hang under the parent passed in.
 */
#include "content/UiElements.h"

#include "content/art/GameArt.h"
#include "platform/engine/ui/RectTransform.h"

#include <utility>

namespace content {

namespace {

// A UI object under the parent; under a template (an asset) it is part of the template.
engine::GameObject* NewUI(const std::string& name, engine::Transform* parent)
{
    // A null parent also takes this branch, giving an ordinary scene object without a parent.
    if (!parent || !parent->gameObject()->isAsset())
        return engine::GameObject::CreateUI(name, parent);
    engine::GameObject* object = engine::GameObject::CreateUIAsset(name);
    // The asset is made without a parent and attached here; false keeps its local placement
    // instead of its world placement.
    object->transform()->SetParent(parent, false);
    return object;
}

}

engine::GameObject* UiElements::Add(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
    engine::Vector2 position, engine::Vector2 size)
{
    engine::GameObject* object = NewUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    // Both anchors sit at the same point, so sizeDelta is the object's actual size rather than a
    // difference from its parent's. They are set before the position, which is measured from them.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return object;
}

engine::Text* UiElements::AddFillingText(engine::GameObject* parent, const std::string& value, int fontSize,
    engine::Color color)
{
    engine::GameObject* object = NewUI("Text", parent->transform());
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // With the anchors at opposite corners, sizeDelta is added to the parent's size, so zero makes
    // the label exactly as large as its parent and keeps it so when the parent is resized.
    rect->sizeDelta = {0, 0};
    auto* text = object->AddComponent<engine::Text>();
    text->text = value;
    text->fontSize = fontSize;
    text->color = color;
    return text;
}

engine::Image* UiElements::AddPanel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
    engine::Vector2 position, engine::Vector2 size, engine::Color color)
{
    auto* image = Add(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->sprite = GameArt::Sprite("panel");
    // Slicing keeps the rounded corners undistorted at whatever size the panel takes.
    image->type = engine::Image::Type::Sliced;
    // Panels are opaque: what lies behind them would show through their text.
    image->color = {color.r, color.g, color.b, 1};
    return image;
}

engine::Button* UiElements::AddTextButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
    engine::Vector2 position, engine::Vector2 size, const std::string& label, engine::Color color)
{
    engine::Image* face = AddPanel(parent, name, anchor, position, size, color);
    engine::Text* text = AddFillingText(face->gameObject(), label, 44, Ink());
    // The label covers the whole face, so it must not catch the clicks meant for the button below
    // it.
    text->raycastTarget = false;
    return face->gameObject()->AddComponent<engine::Button>();
}

engine::Button* UiElements::AddIconButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
    engine::Vector2 position, float diameter, std::shared_ptr<const engine::Sprite> icon, engine::Color color)
{
    engine::GameObject* object = Add(parent, name, anchor, position, {diameter, diameter});
    auto* face = object->AddComponent<engine::Image>();
    face->sprite = GameArt::Sprite("roundButton");
    face->color = color;
    // The icon spans 56% of the button: a diameter of 100 gives an icon of 56 by 56, centred.
    const float iconSize = diameter * 0.56f;
    auto* image =
        Add(object->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize})->AddComponent<engine::Image>();
    image->sprite = std::move(icon);
    image->color = Ink();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return object->AddComponent<engine::Button>();
}

engine::Image* UiElements::IconOf(engine::Button* button)
{
    if (!button)
        return nullptr;
    // The lookup relies on the child name AddIconButton gives, so both must change together. A
    // null button, a missing child or a child without an Image gives null.
    engine::Transform* icon = button->transform()->Find("Icon");
    return icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
}

engine::Image* UiElements::AddBackdrop(engine::Transform* parent, const std::string& name, engine::Color color)
{
    engine::GameObject* object = NewUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* image = object->AddComponent<engine::Image>();
    // The raycast target is left alone here, unlike on labels and icons, because this layer is
    // meant to catch clicks.
    image->color = color;
    return image;
}

ToastScript* UiElements::AddToast(engine::Transform* canvas)
{
    // Two lines fit: a long message wraps between its words, and a saved picture's
    // folder and name each take a line.
    engine::Image* panel = AddPanel(canvas, "Toast", {0.5f, 0}, {0, 320}, {960, 150}, engine::Color::FromRgb(0x1A1B26));
    // Neither the panel nor its text takes clicks, so controls under a visible toast still work.
    panel->raycastTarget = false;
    engine::Text* text = AddFillingText(panel->gameObject(), "", 44, engine::Color::FromRgb(0xC0CAF5));
    text->raycastTarget = false;
    auto* toast = panel->gameObject()->AddComponent<ToastScript>();
    toast->text = text;
    // Hidden last, once the script holds the text it is to fill.
    panel->gameObject()->SetActive(false);
    return toast;
}

engine::Color UiElements::Ink() { return engine::Color::FromRgb(0x1A1B26); }

engine::Color UiElements::Accent() { return engine::Color::FromRgb(0x7AA2F7); }

}
