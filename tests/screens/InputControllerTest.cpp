/*
 * Feeds simulated touches to an InputController on a headless engine and checks the press, drag
 * and release it reports in world coordinates. The fixture builds a camera and the controller, and
 * its handlers write what they receive as text into events, which the tests compare whole. Touches
 * are given as world points, turned into pixels, handed to the backend and followed by one engine
 * step. The handlers are static and capture the fixture, so its destructor clears them before a
 * later test can call into a dead object.
 */
#include "screens/InputController.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using Events = std::vector<std::string>;

// Streams print 1.0f as "1" and 1.5f as "1.5" and round to six digits, so small errors from the
// pixel conversion stay out of the compared text.
std::string Point(const Vector3& p)
{
    std::ostringstream text;
    text << p.x << "," << p.y << "," << p.z;
    return text.str();
}

class InputControllerTest : public ::testing::Test {
protected:
    InputControllerTest()
    {
        engine::Debug::SetEcho(false);
        engine.Build([this] {
            // 720 x 1280 pixels over 10 world units of height: 128 pixels a unit, origin at the centre.
            auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            input = engine::GameObject::Create("Input")->AddComponent<InputController>();
            input->_camera = camera;
        });
        InputController::doMouseDown = [this](Vector3 p) { events.push_back("down " + Point(p)); };
        InputController::doMouseDrag = [this](Vector3 from, Vector3 to) {
            events.push_back("drag " + Point(from) + " to " + Point(to));
        };
        InputController::doMouseUp = [this](Vector3 p) { events.push_back("up " + Point(p)); };
    }
    ~InputControllerTest() override
    {
        InputController::doMouseDown = nullptr;
        InputController::doMouseDrag = nullptr;
        InputController::doMouseUp = nullptr;
    }

    // Screen pixels (from the top-left, as the backend takes them) of a world point.
    static float PixelX(float x) { return 360 + 128 * x; }
    // World y grows upwards and pixel y downwards, hence the minus: world (1, 2) is pixel (488,
    // 384).
    static float PixelY(float y) { return 640 - 128 * y; }
    void Began(float x, float y)
    {
        Frame([&] { backend.TouchBegan(PixelX(x), PixelY(y)); });
    }
    void Moved(float x, float y)
    {
        Frame([&] { backend.TouchMoved(PixelX(x), PixelY(y)); });
    }
    void Ended(float x, float y)
    {
        Frame([&] { backend.TouchEnded(PixelX(x), PixelY(y)); });
    }
    template <class Push>
    void Frame(Push push)
    {
        push();
        engine.Step(0.02);
    }

    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    InputController* input = nullptr;
    Events events;
};

TEST_F(InputControllerTest, FirstTouchBecomesPressDragAndReleaseInTheWorld)
{
    Began(1, 2);
    engine.Step(0.02); // held still: nothing
    Moved(2, 2);
    Moved(2, 2); // no movement since the last drag
    Moved(1, 2); // back over the press point: noted, not reported
    Moved(1.5f, 1);
    Ended(3, 1);

    EXPECT_EQ(events, (Events{"down 1,2,0", "drag 1,2,0 to 2,2,0", "drag 1,2,0 to 1.5,1,0", "up 3,1,0"}));
    EXPECT_TRUE(input->pointEnd == Vector3(3, 1, 0));
    EXPECT_TRUE(input->pointStart == Vector3::zero());
}

// A pointStart of zero stands for no press, as it does after a release. A press at (0, 0) is
// reported but leaves that same state, so the drag and release after it are dropped.
TEST_F(InputControllerTest, PressAtTheWorldOriginCountsAsNoPress)
{
    Began(0, 0);
    Moved(1, 1);
    Ended(1, 1);

    EXPECT_EQ(events, Events{"down 0,0,0"});
}

// The second release, at (3, 3), finds no handler: pointEnd keeps (2, 1) from the first one, while
// pointStart is cleared all the same.
TEST_F(InputControllerTest, ReleaseWithoutHandlerLeavesTheLastReleasePoint)
{
    Began(1, 1);
    Ended(2, 1);
    InputController::doMouseUp = nullptr;
    Began(1, 1);
    Ended(3, 3);

    EXPECT_TRUE(input->pointEnd == Vector3(2, 1, 0));
    EXPECT_TRUE(input->pointStart == Vector3::zero());
}

TEST_F(InputControllerTest, TouchThatBeginsOverTheUiIsIgnoredToItsEnd)
{
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->FitToScreen();
    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", canvasObject->transform());
    panel->AddComponent<engine::Image>();
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};

    Began(1, 1);
    // With the panel gone the move and the release are over no UI; they are still ignored because
    // the touch began on it.
    panel->SetActive(false);
    Moved(2, 2);
    Ended(2, 2);

    EXPECT_EQ(events, Events{});
}

TEST_F(InputControllerTest, OverColliderTellsWhetherAColliderHoldsThePoint)
{
    engine::GameObject* cell = engine::GameObject::Create("Cell");
    cell->transform()->localPosition = Vector3(1, 1, 0);
    cell->AddComponent<engine::BoxCollider2D>();

    // z plays no part: (1.2, 0.8, 5) counts as inside the collider around (1, 1, 0).
    EXPECT_TRUE(input->OverCollider(Vector3(1.2f, 0.8f, 5)));
    EXPECT_FALSE(input->OverCollider(Vector3(3, 3, 0)));
}

}
