/*
 * Checks the visible size in world units and in pixels, taken from the main camera or from a
 * camera passed in.
 */
#include "core/ScreenUtils.h"

#include "support/EngineTest.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/objects/GameObject.h"

#include <stdexcept>

using engine::Camera;
using engine::GameObject;
using ZentikCore::Extensions::ScreenUtils;

namespace {

class ScreenUtilsTest : public EngineTest {
protected:
    // The tag decides whether the parameterless calls find this camera.
    Camera* AddCamera(const char* tag, float orthographicSize)
    {
        GameObject* object = GameObject::Create("camera");
        object->tag = tag;
        auto* camera = object->AddComponent<Camera>();
        camera->orthographicSize = orthographicSize;
        return camera;
    }
};

TEST_F(ScreenUtilsTest, SizesComeFromTheMainCameraAndTheScreenShape)
{
    // The headless screen is 720 x 1280 pixels: aspect 0.5625.
    AddCamera("MainCamera", 4);
    const Camera* other = AddCamera("Untagged", 10);
    Frames(1);

    // The orthographic size is half the height: 4 gives 8, and 8 * 0.5625 gives a width of 4.5.
    // The other camera's 10 gives 20 and 11.25.
    EXPECT_FLOAT_EQ(ScreenUtils::GetHeight(), 8);
    EXPECT_FLOAT_EQ(ScreenUtils::GetWidth(), 4.5f);
    EXPECT_FLOAT_EQ(ScreenUtils::GetHeight(*other), 20);
    EXPECT_FLOAT_EQ(ScreenUtils::GetWidth(*other), 11.25f);
    EXPECT_FLOAT_EQ(ScreenUtils::GetPixelHeight(), 1280);
    EXPECT_FLOAT_EQ(ScreenUtils::GetPixelWidth(), 720);
}

TEST_F(ScreenUtilsTest, WithoutAMainCameraTheSizesAreAnError)
{
    AddCamera("Untagged", 5);
    EXPECT_THROW(ScreenUtils::GetHeight(), std::logic_error);
    // Even the pixel size, which does not depend on the orthographic size, needs a main camera.
    EXPECT_THROW(ScreenUtils::GetPixelWidth(), std::logic_error);
}

}
