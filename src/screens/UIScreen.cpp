#include "screens/UIScreen.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

void UIScreen::Awake() { origLocalPosition = transform()->localPosition; }

void UIScreen::Show(bool isShow)
{
    // Activating first: a panel authored inactive notes its position on that first activation.
    gameObject()->SetActive(isShow);
    if (isShow) {
        transform()->localPosition = engine::Vector3::zero();
        screenActive = this;
    } else {
        transform()->localPosition = origLocalPosition;
    }
}
