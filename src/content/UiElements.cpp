#include "content/UiElements.h"

#include "platform/engine/RectTransform.h"

namespace content {

engine::GameObject* UiElements::Add(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
    engine::Vector2 position, engine::Vector2 size)
{
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return object;
}

engine::Text* UiElements::AddFillingText(engine::GameObject* parent, const std::string& value, int fontSize,
    engine::Color color)
{
    engine::GameObject* object = engine::GameObject::CreateUI("Text", parent->transform());
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* text = object->AddComponent<engine::Text>();
    text->text = value;
    text->fontSize = fontSize;
    text->color = color;
    return text;
}

}
