/*
 * Checks the transform helpers against small object trees whose results can be worked out by hand.
 * Position, scale and rotation tests apply a setter to a child and compare its local values, with
 * parents that are moved, scaled or turned so that local and world results differ. The recycling
 * tests swap in their own recycler, which is static state shared by the whole program, and the
 * fixture puts the former one back. The movement tests step frames by hand and sample the position
 * on the way.
 */
#include "core/TransformExtensions.h"

#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Space;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using ZentikCore::Extensions::TransformExtensions;

namespace {

// Compares axis by axis, so a failure names the coordinate that is off. The tolerance absorbs
// float rounding from the conversions between local and world space.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformExtensionsTest : public EngineTest {
protected:
    // Each test starts without a recycler and gives back the one the game registered.
    TransformExtensionsTest() : gameRecycler(TransformExtensions::SetRecycler({})) {}
    // Restoring also drops a recycler set by a test, whose captured references to local variables
    // are dead once the test body has returned.
    ~TransformExtensionsTest() override { TransformExtensions::SetRecycler(gameRecycler); }

    // A child at local (1, 2, 3) under a parent at (10, 20, 30) scaled by 2: world (12, 24, 36).
    Transform* ChildOfScaledParent()
    {
        Transform* parent = GameObject::Create("parent")->transform();
        parent->localPosition = {10, 20, 30};
        parent->localScale = {2, 2, 2};
        Transform* child = GameObject::Create("child", parent)->transform();
        child->localPosition = {1, 2, 3};
        return child;
    }

    // Filled from the return value of SetRecycler, which hands back the recycler it replaces.
    const TransformExtensions::Recycler gameRecycler;
};

// One row of a setter table. The test runs apply on a fresh child and compares expectedLocal with
// the child's local position or local scale, depending on the table.
struct PlacementCase {
    std::string name;
    std::function<void(Transform*)> apply;
    Vector3 expectedLocal;
};

TEST_F(TransformExtensionsTest, PositionSettersWorkInTheirSpaceAndKeepTheOtherCoordinates)
{
    using T = TransformExtensions;
    // World values become local ones by taking off the parent's position and halving: x (14 - 10)
    // / 2 = 2, y (26 - 20) / 2 = 3, z (38 - 30) / 2 = 4. Where z is kept, world 36 stays local 3.
    // The SetLocal rows skip this conversion.
    const std::vector<PlacementCase> cases = {
        {"SetPosition x y z", [](Transform* t) { T::SetPosition(t, 14, 26, 38); }, {2, 3, 4}},
        {"SetPosition vector", [](Transform* t) { T::SetPosition(t, Vector3(14, 26, 38)); }, {2, 3, 4}},
        {"SetPosition x y keeps world z", [](Transform* t) { T::SetPosition(t, 14.0f, 26.0f); }, {2, 3, 3}},
        {"SetPosition2D keeps world z",
            [](Transform* t) {
                T::SetPosition2D(t, {14, 26});
            },
            {2, 3, 3}},
        {"SetPositionX", [](Transform* t) { T::SetPositionX(t, 14); }, {2, 2, 3}},
        {"SetPositionY", [](Transform* t) { T::SetPositionY(t, 26); }, {1, 3, 3}},
        {"SetLocalPos",
            [](Transform* t) {
                T::SetLocalPos(t, {5, 6, 7});
            },
            {5, 6, 7}},
        {"SetLocalPosY", [](Transform* t) { T::SetLocalPosY(t, 9); }, {1, 9, 3}},
        {"SetLocalPosZ", [](Transform* t) { T::SetLocalPosZ(t, 9); }, {1, 2, 9}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* child = ChildOfScaledParent();
        c.apply(child);
        ExpectNear(child->localPosition, c.expectedLocal);
    }
    // The getters are read on an untouched child, where world and local values differ on each
    // axis, so a getter that used the wrong space would fail.
    const Transform* child = ChildOfScaledParent();
    ExpectNear(T::GetPosition(child), {12, 24, 36});
    EXPECT_FLOAT_EQ(T::GetPositionX(child), 12);
    EXPECT_FLOAT_EQ(T::GetPositionY(child), 24);
    EXPECT_FLOAT_EQ(T::GetLocalPosX(child), 1);
    EXPECT_FLOAT_EQ(T::GetLocalPosY(child), 2);
}

TEST_F(TransformExtensionsTest, ScaleSettersChangeTheLocalScale)
{
    using T = TransformExtensions;
    // Argument types pick the meaning of SetScale: floats set the scale, while two bools choose
    // the axes to flip. The float suffixes keep the two-number form apart from the flip form.
    const std::vector<PlacementCase> cases = {
        {"one float", [](Transform* t) { T::SetScale(t, 5.0f); }, {5, 5, 5}},
        {"vector", [](Transform* t) { T::SetScale(t, Vector3(5, 6, 7)); }, {5, 6, 7}},
        {"x y sets z to 1", [](Transform* t) { T::SetScale(t, 5.0f, 6.0f); }, {5, 6, 1}},
        {"x y z", [](Transform* t) { T::SetScale(t, 5.0f, 6.0f, 7.0f); }, {5, 6, 7}},
        {"flip x", [](Transform* t) { T::SetScale(t, true, false); }, {-2, 3, 4}},
        {"flip y", [](Transform* t) { T::SetScale(t, false, true); }, {2, -3, 4}},
        {"flip x twice",
            [](Transform* t) {
                // A flip negates the current value instead of forcing a sign, so x goes from 2 to
                // -2 and back to 2.
                T::SetScale(t, true, false);
                T::SetScale(t, true, false);
            },
            {2, 3, 4}},
        {"SetScaleX", [](Transform* t) { T::SetScaleX(t, 5); }, {5, 3, 4}},
        {"SetScaleY", [](Transform* t) { T::SetScaleY(t, 6); }, {2, 6, 4}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = ChildOfScaledParent();
        t->localScale = {2, 3, 4};
        c.apply(t);
        ExpectNear(t->localScale, c.expectedLocal);
        // The getters report the local scale: the parent's factor of 2 must not show up in them.
        EXPECT_FLOAT_EQ(T::GetScaleX(t), t->localScale.x);
        EXPECT_FLOAT_EQ(T::GetScaleY(t), t->localScale.y);
    }
}

TEST_F(TransformExtensionsTest, GetRotation2DBringsTheAngleIntoMinus180To180)
{
    // The range includes -180 but not 180, so 180 itself becomes -180. Larger angles lose a full
    // turn: 270 - 360 = -90.
    const struct {
        float degrees;
        float expected;
    } cases[] = {{0, 0}, {179.5f, 179.5f}, {180, -180}, {270, -90}, {359.5f, -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        Transform* t = GameObject::Create("rotated")->transform();
        t->SetLocalEulerAngles({0, 0, c.degrees});
        EXPECT_NEAR(TransformExtensions::GetRotation2D(t, Space::Self), c.expected, 1e-3f);
    }
}

TEST_F(TransformExtensionsTest, RotationsUseTheLocalSpaceForSelfAndTheSceneOtherwise)
{
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalEulerAngles({0, 0, 90});
    Transform* child = GameObject::Create("child", parent)->transform();

    // Self sets the angle relative to the parent. In the world the parent's 90 is added, and 190
    // wraps to -170.
    TransformExtensions::SetRotation2D(child, 100, Space::Self);
    EXPECT_NEAR(TransformExtensions::GetRotation2D(child, Space::Self), 100, 1e-3f);
    EXPECT_NEAR(TransformExtensions::GetRotation2D(child, Space::World), -170, 1e-3f);

    // World sets the angle in the scene, so the local one must make up for the parent: 30 - 90 =
    // -60.
    TransformExtensions::SetRotation2D(child, 30, Space::World);
    EXPECT_NEAR(TransformExtensions::GetRotation2D(child, Space::World), 30, 1e-3f);
    EXPECT_NEAR(TransformExtensions::GetRotation2D(child, Space::Self), -60, 1e-3f);

    // GetRotation without a space gives the world angles: 45 + 90 = 135.
    TransformExtensions::SetRotation(child, {0, 0, 45}, Space::Self);
    ExpectNear(TransformExtensions::GetRotation(child), {0, 0, 135}, 1e-3f);
}

TEST_F(TransformExtensionsTest, RecycleChildHandsEveryChildToThePoolLastFirst)
{
    Transform* board = GameObject::Create("board")->transform();
    Transform* pool = GameObject::Create("pool")->transform();
    for (const char* name : {"a", "b", "c"})
        GameObject::Create(name, board);
    EXPECT_EQ(TransformExtensions::GetChilds(board),
        (std::vector<Transform*>{board->GetChild(0), board->GetChild(1), board->GetChild(2)}));

    // Like the object pool, the recycler takes each child under its own object.
    std::vector<std::string> recycled;
    // Taking a child under the pool shortens the board's child list while RecycleChild is still
    // walking it. Going from the last child to the first keeps the indexes of those still to come
    // valid.
    TransformExtensions::SetRecycler([&](Transform* child) {
        recycled.push_back(child->name());
        child->SetParent(pool);
    });
    // The parent itself is returned, which lets a caller chain on it.
    EXPECT_EQ(TransformExtensions::RecycleChild(board), board);
    EXPECT_EQ(recycled, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(board->childCount(), 0);
    EXPECT_EQ(pool->childCount(), 3);

    for (const char* name : {"d", "e"})
        GameObject::Create(name, board);
    // Emptied so that the list holds just the children that ClearChild passes on; it must use the
    // same recycler and the same order.
    recycled.clear();
    EXPECT_EQ(TransformExtensions::ClearChild(board), board);
    EXPECT_EQ(recycled, (std::vector<std::string>{"e", "d"}));
    EXPECT_TRUE(TransformExtensions::GetChilds(board).empty());
}

TEST_F(TransformExtensionsTest, RecycleChildWithoutARegisteredPoolIsAnError)
{
    Transform* board = GameObject::Create("board")->transform();
    GameObject::Create("tile", board);
    // The error must come before any child is touched: the tile is still on the board afterwards.
    EXPECT_THROW(TransformExtensions::RecycleChild(board), std::logic_error);
    EXPECT_EQ(board->childCount(), 1);
}

TEST_F(TransformExtensionsTest, JumpToRisesToThePeakAndLandsExactlyOnTheTarget)
{
    Transform* t = GameObject::Create("jumper")->transform();
    t->SetPosition({0, 0, 3});
    const Vector2 target(4, 2);
    // The higher end (2) plus half the distance (sqrt(20) / 2).
    const float peak = 2 + 0.5f * std::sqrt(20.0f);

    // The jump lasts one second, which is the 20 frames of 0.05 s below. Since path[i] is taken
    // after frame i + 1, path[9] is the half-way point and path[19] the landing.
    TransformExtensions::JumpTo(t, target, 1.0f);
    std::vector<Vector3> path;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1, 0.05);
        path.push_back(t->position());
    }

    // Frame 5 is half-way up: quadratic ease-out has covered three quarters of the rise.
    EXPECT_NEAR(path[4].y, 0.75f * peak, 1e-3f);
    // Half of the time covers half of the horizontal way, 2 of 4, at the moment the peak is
    // reached.
    EXPECT_NEAR(path[9].x, 2, 1e-3f);
    EXPECT_NEAR(path[9].y, peak, 1e-4f);
    // Half-way down, quadratic ease-in has covered a quarter of the fall.
    EXPECT_NEAR(path[14].y, peak + 0.25f * (target.y - peak), 1e-3f);
    // No sample may lie above the peak, about 4.236 here, so the rise must not overshoot.
    const auto highest = std::max_element(path.begin(), path.end(), [](auto& a, auto& b) { return a.y < b.y; });
    EXPECT_NEAR(highest->y, peak, 1e-4f);
    // Compared exactly, not within a tolerance: the last frame has to leave the target's own
    // values. The z of 3 is not part of the 2D target and must survive the jump.
    EXPECT_EQ(path.back().x, 4.0f);
    EXPECT_EQ(path.back().y, 2.0f);
    EXPECT_EQ(path.back().z, 3.0f);
}

TEST_F(TransformExtensionsTest, DoMoveShowsMovesWaitsInUnscaledTimeAndHides)
{
    GameObject* toast = GameObject::Create("toast");
    toast->transform()->SetPosition({7, 7, 5});
    toast->SetActive(false);
    engine::Time::SetTimeScale(0.5f);

    // At half speed each one-second move takes 20 frames of 0.1 s; the one-second
    // wait, in unscaled time, takes 10.
    TransformExtensions::DoMove(toast->transform(), {1, 1}, {3, 1}, 1, 1, {3, 4}, 1);
    // Checked before any frame runs: DoMove itself activates the object and puts it at the start
    // point, with z going from 5 to 0.
    EXPECT_TRUE(toast->activeSelf());
    ExpectNear(toast->transform()->position(), {1, 1, 0});

    // The first move ends at frame 20, so this stops five frames into the wait, with the object
    // resting at the middle point.
    Frames(25, 0.1);
    ExpectNear(toast->transform()->position(), {3, 1, 0});
    // Now at frame 35. The unscaled wait ended at frame 30, so y is on its way from 1 to 4. A
    // scaled wait would last until frame 40 and leave y at 1.
    Frames(10, 0.1);
    const float y = toast->transform()->position().y;
    EXPECT_GT(y, 1.0f) << "the second move has not started after the unscaled wait";
    EXPECT_LT(y, 4.0f);
    EXPECT_TRUE(toast->activeSelf());
    // Frame 55 is past the end of the second move at frame 50, after which the object is hidden
    // where it stopped.
    Frames(20, 0.1);
    EXPECT_FALSE(toast->activeSelf());
    ExpectNear(toast->transform()->position(), {3, 4, 0});
}

}
