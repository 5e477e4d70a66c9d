/*
 * Checks debug drawing by turning world positions into screen lines. A draw call comes first, then
 * DrawnLines runs one frame and returns what that frame shows in pixels. The tests compare order
 * and direction of the lines as well as their places, and one further test checks the logged
 * method name.
 */
#include "debug/DebugUtils.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/objects/Transform.h"
#include "support/EngineTest.h"

#include <vector>

namespace {

class DebugUtilsTest : public EngineTest {
protected:
    // 720 x 1280 pixels, size 5: 10 units high, 5.625 wide, 128 pixels a unit, the
    // world origin at the screen's centre.
    DebugUtilsTest()
    {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        // Moving the camera along z alone leaves x and y centred on the world origin.
        camera->transform()->localPosition = {0, 0, -10};
        // The size is not set here, so the pixel figures in these tests depend on the component's
        // default of 5.
        camera->AddComponent<engine::Camera>();
    }

    // The lines of the next frame, as pixel corners.
    std::vector<std::pair<engine::Vector2, engine::Vector2>> DrawnLines()
    {
        // The frame has to run after the draw calls, since the lines are read from the last
        // finished frame.
        Frames(1);
        std::vector<std::pair<engine::Vector2, engine::Vector2>> lines;
        for (const engine::DebugLine& line : engine.lastFrame().lines)
            lines.emplace_back(line.from, line.to);
        return lines;
    }
};

TEST_F(DebugUtilsTest, LogCurrentMethodNamesItself)
{
    DebugUtils::LogCurrentMethod();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[LogCurrentMethod]"));
}

TEST_F(DebugUtilsTest, TheCameraBorderIsTheViewOutlinedFromTheTopLeftClockwise)
{
    DebugUtils::DrawBorderCamera({0, 0, 0});
    const auto lines = DrawnLines();
    ASSERT_EQ(lines.size(), 4u);
    // Pixel y grows downwards, so the bottom corners have y 1280.
    const engine::Vector2 topLeft{0, 0}, topRight{720, 0}, bottomRight{720, 1280}, bottomLeft{0, 1280};
    const engine::Vector2 expected[4][2] = {{topLeft, topRight}, {topRight, bottomRight}, {bottomRight, bottomLeft},
        {bottomLeft, topLeft}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lines[i].first.x, expected[i][0].x, 1e-2f);
        EXPECT_NEAR(lines[i].first.y, expected[i][0].y, 1e-2f);
        EXPECT_NEAR(lines[i].second.x, expected[i][1].x, 1e-2f);
        EXPECT_NEAR(lines[i].second.y, expected[i][1].y, 1e-2f);
    }

    // Centred elsewhere, the outline moves with its centre: one unit right is 128 pixels.
    DebugUtils::DrawBorderCamera({1, 0, 0});
    // Four lines again, not eight: the first outline does not carry over into this frame.
    const auto moved = DrawnLines();
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_NEAR(moved[0].first.x, 128, 1e-2f);
    EXPECT_NEAR(moved[0].second.x, 720 + 128, 1e-2f);
}

TEST_F(DebugUtilsTest, FourPositionsAreJoinedInOrderAndClosed)
{
    DebugUtils::DrawPositions({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    const auto lines = DrawnLines();
    ASSERT_EQ(lines.size(), 4u);
    // The modulo wraps the last line's end round to the first line's start, which proves the shape
    // closed.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lines[i].second.x, lines[(i + 1) % 4].first.x, 1e-3f);
        EXPECT_NEAR(lines[i].second.y, lines[(i + 1) % 4].first.y, 1e-3f);
    }
    // The origin is at pixel (360, 640). One unit right gives 360 + 128 = 488, and one unit up
    // gives 640 - 128 = 512, because pixel y points down.
    EXPECT_NEAR(lines[0].first.x, 360, 1e-3f);
    EXPECT_NEAR(lines[0].first.y, 640, 1e-3f);
    EXPECT_NEAR(lines[1].first.x, 488, 1e-3f);
    EXPECT_NEAR(lines[2].first.y, 512, 1e-3f);
}

}
