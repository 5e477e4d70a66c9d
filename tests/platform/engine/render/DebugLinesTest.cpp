/*
 * Checks that a debug line asked for during a frame shows up in that frame's line list, already
 * converted to screen pixels, and that this needs an object tagged as the main camera. Requests
 * come either from a component's Update while a frame runs or straight from the test before one.
 * The tests then read the lines from the engine's last frame.
 */
#include "platform/engine/render/Camera.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using DebugLinesTest = EngineTest;

// Asks for a line every frame it updates.
class LineEveryFrame : public Component {
    ENGINE_COMPONENT(LineEveryFrame)
public:
    void Update() override { Debug::DrawLine({0, 0, 0}, {1, 2, 0}, Color::red()); }
};

TEST_F(DebugLinesTest, ALineAskedForInAFrameIsDrawnInItThroughTheMainCamera)
{
    // 720 x 1280 pixels, size 5: 128 pixels a unit, the world origin at the centre.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->localPosition = {0, 0, -10};
    camera->AddComponent<Camera>();
    GameObject* drawer = GameObject::Create("Drawer");
    drawer->AddComponent<LineEveryFrame>();
    Frames(1);
    ASSERT_EQ(engine.lastFrame().lines.size(), 1u);
    const DebugLine& line = engine.lastFrame().lines[0];
    EXPECT_FLOAT_EQ(line.from.x, 360);
    EXPECT_FLOAT_EQ(line.from.y, 640);
    // One unit right and two up from the centre: 360 + 1 * 128 = 488 and 640 - 2 * 128 = 384.
    EXPECT_FLOAT_EQ(line.to.x, 360 + 128);
    EXPECT_FLOAT_EQ(line.to.y, 640 - 256) << "pixels grow downwards";
    EXPECT_EQ(line.color, Color::red());

    Frames(1);
    EXPECT_EQ(engine.lastFrame().lines.size(), 1u) << "one frame's line does not stay for the next";
    drawer->SetActive(false);
    // An inactive object gets no Update, so nobody asks for a line in this frame.
    Frames(1);
    EXPECT_TRUE(engine.lastFrame().lines.empty());
}

TEST_F(DebugLinesTest, WithoutAMainCameraLinesAreDropped)
{
    Debug::DrawLine({0, 0, 0}, {1, 1, 0});
    Frames(1);
    EXPECT_TRUE(engine.lastFrame().lines.empty());
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    Frames(1);
    EXPECT_TRUE(engine.lastFrame().lines.empty()) << "not kept for a later camera";
}

}
