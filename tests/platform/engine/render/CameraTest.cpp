/*
 * Checks how the main camera is chosen and how an orthographic camera maps between screen pixels
 * and world units. The expected values follow from the screen's pixel size, orthographicSize,
 * which is half the visible height, and the camera's position. Points are converted in both
 * directions, so the two mappings must also agree with each other.
 */
#include "platform/engine/render/Camera.h"
#include "platform/engine/objects/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class CameraTest : public EngineTest {
protected:
    Camera* NewCamera(const char* name, const char* tag = "MainCamera")
    {
        GameObject* object = GameObject::Create(name);
        object->tag = tag;
        return object->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}

// The unusable cameras are created before the usable ones, so picking simply the first tagged
// camera would fail. Destroying the winner hands the role to the next in order.
TEST_F(CameraTest, MainIsTheFirstUsableTaggedCamera)
{
    EXPECT_EQ(Camera::main(), nullptr);
    NewCamera("Untagged", "Untagged");
    Camera* inactive = NewCamera("Inactive");
    Camera* disabled = NewCamera("Disabled");
    Camera* first = NewCamera("First");
    Camera* second = NewCamera("Second");
    inactive->gameObject()->SetActive(false);
    disabled->enabled = false;
    EXPECT_EQ(Camera::main(), first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, ShowsTwiceItsSizeInHeightAroundItsPosition)
{
    // 720 x 1280 pixels, size 5: 10 units high, 5.625 wide, 128 pixels a unit.
    Camera* camera = NewCamera("Main");
    camera->transform()->localPosition = {1, 2, -10};
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
    EXPECT_EQ(camera->pixelWidth(), 720);
    EXPECT_EQ(camera->pixelHeight(), 1280);
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 128);

    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // Pixel (488, 768) is 128 right of and 128 above the centre, which is one unit each way from
    // (1, 2). Its z of 10 is the distance in front of the camera, so world z is -10 + 10 = 0.
    const Case cases[] = {
        {{360, 640, 0}, {1, 2, -10}},
        {{0, 0, 0}, {1 - 2.8125f, -3, -10}},
        {{720, 1280, 0}, {1 + 2.8125f, 7, -10}},
        {{488, 768, 10}, {2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << ", " << c.screen.y);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, FollowsTheScreenSize)
{
    Camera* camera = NewCamera("Main");
    camera->orthographicSize = 4;
    backend.Resize(1000, 500);
    EXPECT_FLOAT_EQ(camera->aspect(), 2);
    // Size 4 shows 8 units in height and, at aspect 2, 16 in width, so the top right corner is (8,
    // 4) from a camera at the origin.
    ExpectNear(camera->ScreenToWorldPoint({1000, 500, 0}), {8, 4, 0});
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint({123, 456, 0})), {123, 456, 0});
}
