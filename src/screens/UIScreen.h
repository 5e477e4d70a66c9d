#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector3.h"

// A panel shown by activating it at its parent's origin and hidden by putting it
// back where it was authored.
class UIScreen : public engine::Component {
    ENGINE_COMPONENT(UIScreen)
public:
    // The panel most recently shown.
    inline static engine::Ref<UIScreen> screenActive;

    virtual void Show(bool isShow);

protected:
    void Awake() override;

    engine::Vector3 origLocalPosition;
};
