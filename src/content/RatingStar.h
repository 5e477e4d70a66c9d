#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/ui/Image.h"

#include <array>

namespace content {

// One star of the rating popup on the desktop: a click lights it and the stars
// before it and dims those after, so that the popup shows the rating chosen.
class RatingStar : public engine::Component {
    ENGINE_COMPONENT(RatingStar)
public:
    // Lights the first `count` faces.
    void OnClick();

    // The faces of the five stars, first to last.
    std::array<engine::Ref<engine::Image>, 5> faces;
    // How many stars this one stands for, 1 to 5.
    int count = 1;
    engine::Color lit;
    engine::Color unlit;

protected:
    // Wires the star's button once, on the popup's first copy; copies of it keep that.
    void Awake() override;

private:
    bool wired_ = false;
};

}
