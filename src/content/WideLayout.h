#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

#include <vector>

namespace content {

// Lays a screen out side by side when it is wider than 3:2 (a desktop window), and
// back where the builder put it when it is not. While wide, each group stands at its
// own anchor and position, the canvas scales by its height alone (so that the groups
// keep their size however wide the window is), and the camera moves so that the
// world's origin stands at worldOriginX (a fraction of the width). Checked every
// frame, so a resized window is laid out again. Phones keep their one layout.
class WideLayout : public engine::Component {
    ENGINE_COMPONENT(WideLayout)
public:
    // Wider than this (width / height), the screen is wide.
    static constexpr float wideAspect = 3.0f / 2.0f;

    static bool IsWide(int screenWidth, int screenHeight);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> camera;
    float worldOriginX = 0.5f;

    // Where the object stands while the screen is wide (canvas units from the anchor).
    void Add(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 position);

protected:
    void Start() override;
    void Update() override;

private:
    struct Placement {
        engine::Vector2 anchorMin;
        engine::Vector2 anchorMax;
        engine::Vector2 position;
    };
    struct Group {
        engine::Ref<engine::RectTransform> rect;
        Placement tall;
        Placement wide;
    };

    void Apply(int width, int height);

    std::vector<Group> groups_;
    float tallMatch_ = 0.5f;
    float tallCameraX_ = 0;
    bool desktop_ = true;
    int width_ = -1;
    int height_ = -1;
};

}
