#include "support/EngineTest.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

using namespace engine;

namespace {

using RectTransformLayout = EngineTest;

// A label anchored to the canvas's top-left corner, placed while the screen is built
// (before the canvas has been fitted to the screen), stays at that corner after the
// first frame and after the screen changes size.
TEST_F(RectTransformLayout, AnchoredElementsFollowTheirAnchorsWhenTheParentResizes)
{
    RectTransform* label = nullptr;
    Canvas* canvas = nullptr;
    engine.Build([&] {
        GameObject* root = GameObject::CreateUI("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->referenceResolution = {720, 1280};
        canvas->matchWidthOrHeight = 1;
        label = static_cast<RectTransform*>(GameObject::CreateUI("Label", root->transform())->transform());
        label->anchorMin = label->anchorMax = {0, 1};
        label->sizeDelta = {100, 50};
        label->SetAnchoredPosition({60, -40});
    });
    Frames(1);
    // Screen pixels, origin bottom-left: 60 right of the left edge, 40 below the top.
    EXPECT_EQ(Vector2(label->position()), Vector2(60, 1280 - 40));
    EXPECT_EQ(label->anchoredPosition(), Vector2(60, -40));

    backend.Resize(360, 640); // half the size: the canvas scales by 0.5
    Frames(1);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
    EXPECT_EQ(Vector2(label->position()), Vector2(30, 640 - 20));

    // Moving it by its local position (as panels slide) is kept as well.
    label->localPosition.x += 10;
    Frames(1);
    EXPECT_EQ(label->anchoredPosition(), Vector2(70, -40));
}

}
