/*
 * Covers three static helpers: the iOS check, the average position of a set of blocks and the
 * Android SDK number. The SDK tests put a fake Java bridge into the service locator and use its
 * counters to see that each class found is also released, whether the read succeeds or throws.
 */
#include "core/Utils.h"

#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/services/locator/ServiceLocator.h"
#include "support/FakeJavaBridge.h"

#include <cmath>
#include <memory>

using engine::GameObject;
using engine::RuntimePlatform;
using services::JavaBridge;
using services::JavaException;
using services::ServiceLocator;
using ZentikCore::Scripts::Utils;

namespace {

class UtilsTest : public EngineTest {
protected:
    // The locator is static, so a bridge left in it would reach later tests, among them the one
    // that expects a desktop to fail.
    ~UtilsTest() override { ServiceLocator<JavaBridge>::Set(nullptr); }

    std::shared_ptr<FakeJavaBridge> InstallAndroidBridge()
    {
        auto bridge = std::make_shared<FakeJavaBridge>();
        ServiceLocator<JavaBridge>::Set(bridge);
        return bridge;
    }
};

TEST_F(UtilsTest, IsIosPlatformOnlyOnIPhonePlayers)
{
    const struct {
        RuntimePlatform platform;
        bool expected;
    } cases[] = {
        {RuntimePlatform::IPhonePlayer, true},
        {RuntimePlatform::Android, false},
        {RuntimePlatform::OSXEditor, false},
        {RuntimePlatform::OSXPlayer, false},
        {RuntimePlatform::LinuxPlayer, false},
    };
    for (const auto& c : cases) {
        engine.application().platform = c.platform;
        EXPECT_EQ(Utils::IsIosPlatform(), c.expected) << static_cast<int>(c.platform);
    }
}

TEST_F(UtilsTest, GetCenterOfBlocksAveragesTheLocalPositions)
{
    GameObject* board = GameObject::Create("board");
    // The offset tells local from world averages: the locals give (0 + 3 + 0) / 3 = 1 and (0 + 0 +
    // 6) / 3 = 2, while world positions would give 101 and 102. The z of 5 plays no part in the 2D
    // result.
    board->transform()->localPosition = {100, 100, 0};
    GameObject* a = GameObject::Create("a", board->transform());
    GameObject* b = GameObject::Create("b", board->transform());
    GameObject* c = GameObject::Create("c", board->transform());
    a->transform()->localPosition = {0, 0, 5};
    b->transform()->localPosition = {3, 0, 0};
    c->transform()->localPosition = {0, 6, 0};

    EXPECT_EQ(Utils::GetCenterOfBlocks({a, b, c}), engine::Vector2(1, 2));
    // An empty list does not throw; both coordinates come back as NaN, so a caller has to check
    // for it.
    const engine::Vector2 none = Utils::GetCenterOfBlocks({});
    EXPECT_TRUE(std::isnan(none.x));
    EXPECT_TRUE(std::isnan(none.y));
}

TEST_F(UtilsTest, GetSdkIntReadsTheBuildVersionAndReleasesTheClass)
{
    const auto bridge = InstallAndroidBridge();
    EXPECT_EQ(Utils::GetSdkInt(), 33);
    EXPECT_EQ(bridge->counts().classesFound, 1);
    EXPECT_EQ(bridge->counts().classesReleased, 1);
}

TEST_F(UtilsTest, GetSdkIntReleasesTheClassWhenTheReadFailsAndPassesTheFailureOn)
{
    const auto bridge = InstallAndroidBridge();
    // The class can still be found but its number is gone, so the failure falls between finding
    // and releasing.
    bridge->classes["android.os.Build$VERSION"].staticInts.clear();
    EXPECT_THROW(Utils::GetSdkInt(), JavaException);
    EXPECT_EQ(bridge->counts().classesFound, 1);
    EXPECT_EQ(bridge->counts().classesReleased, 1);
}

TEST_F(UtilsTest, GetSdkIntFailsOnADesktop) { EXPECT_THROW(Utils::GetSdkInt(), JavaException); }

}
